// X11 protocol errors that are part of normal life on a shared desktop.
#pragma once

namespace platform::sdl {

// Installs, before SDL opens the X display, an error handler that lets pass a BadWindow for a
// message or property sent to a window that has just gone, and hands every other error on
// to the handler that was there before. SDL keeps it as the handler it chains to and puts it
// back when it closes the display.
void TolerateVanishedWindows();

} // namespace platform::sdl
