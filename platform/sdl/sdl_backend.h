// The desktop backend: every top-level window of the layer becomes a window of the desktop
// (X11, or Wayland) through SDL2. Nothing outside platform/sdl includes SDL2.
#pragma once

#include <string>

namespace platform::sdl {

// Opens the desktop and installs it as the backend of every window. Call once at start, on
// the thread that will run the windows, before the first window is created. Returns false when
// no display can be opened (neither DISPLAY nor WAYLAND_DISPLAY leads to one); `reason` then
// says what failed. What it opened is closed again when the process exits.
//
// Environment: QUORVANE_SCALE (1, 2 or 3) overrides the pixel scale chosen from the display's
// DPI; QUORVANE_STEADY_CARET=1 keeps the caret from blinking, for repeatable screenshots.
bool Install(std::string *reason = nullptr);

// The integer scale at which the installed backend shows surfaces (1 before Install).
int Scale();

} // namespace platform::sdl
