// What a desktop program must survive on X11: errors of requests that a window manager's
// restart or a window that has just gone can cause, and a display that goes away.
#pragma once

namespace platform::sdl {

// Installs, before SDL opens the X display, handlers that
// - let every protocol error pass (one line on standard error when QUORVANE_TRACE is set):
//   the errors a shared desktop produces (BadWindow, BadMatch, BadDrawable from focus,
//   property and event requests racing a window manager or a closing window) are harmless,
//   and Xlib's own handler would end the program for any of them;
// - end the program at once when the connection to the display is lost, with one line on
//   standard error naming the display and exit status 1, without touching the dead connection
//   again (no teardown that would wait on it).
// SDL keeps the protocol handler as the one it chains to and puts it back when it closes the
// display.
void HandleX11Errors();

} // namespace platform::sdl
