// The caption bar that the page shows above a captioned window, drawn by the backend in the
// layer's own colours and system font, as the desktop's title bar: the window's icon at the
// left, its title in the middle, a close box at the right, a black line below.
#pragma once

#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/surface.h"
#include "platform/user/backend.h"

namespace platform::web {

// Draws the bar into caption (resized to width x height); active windows have the active
// caption's colours.
void DrawCaptionBar(Surface &caption, int width, int height, const std::string &title,
                    const IconImage &icon, bool active);

// The close box, in the bar's pixels.
PixelRect CloseBox(int width, int height);

} // namespace platform::web
