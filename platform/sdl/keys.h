// The desktop's keys as the layer's virtual key codes.
#pragma once

#include <SDL.h>

#include "platform/kernel/types.h"

namespace platform::sdl {

// 0 for a key the layer has no code for.
WORD VirtualKeyOf(SDL_Keycode key, SDL_Scancode scancode);

// The layer's modifier bits (kModShift, ...) for SDL's.
BYTE ModifiersOf(Uint16 sdlModifiers);

} // namespace platform::sdl
