// The desktop backend: every top-level window of the layer becomes a window of the desktop
// (X11, or Wayland) through SDL2. Nothing outside platform/sdl includes SDL2.
#pragma once

#include <string>

namespace platform::sdl {

// Opens the desktop and installs it as the backend of every window. Call once at start, on
// the thread that will run the windows, before the first window is created. Returns false when
// no X11 display can be opened (DISPLAY; on Wayland, XWayland's); `reason` then says what
// failed. What it opened is closed again when the process exits. A display that goes away while
// the program runs ends it with exit status 1 and a message naming the display.
//
// Environment: QUORVANE_SCALE (1 to 4) overrides the pixel scale that the desktop's settings
// give (Xft.dpi, GDK_SCALE, QT_SCALE_FACTOR, the screen's DPI); QUORVANE_STEADY_CARET=1 keeps
// the caret from blinking, for repeatable screenshots.
bool Install(std::string *reason = nullptr);

// The integer scale at which the installed backend shows surfaces (1 before Install).
int Scale();

} // namespace platform::sdl
