// Pictures of surfaces onto SDL surfaces.
#pragma once

#include <SDL.h>

#include "platform/gdi/surface.h"

namespace platform::sdl {

// Draws `pixels` into `target` with each pixel as a scale x scale square (nearest neighbour,
// so the picture stays exactly as crisp as drawn), in whatever pixel format `target` has.
// What does not fit is cut off. Returns false when SDL could not convert the format.
bool DrawScaled(const Surface &pixels, int scale, SDL_Surface *target);

} // namespace platform::sdl
