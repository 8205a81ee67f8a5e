#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform::sdl {

namespace {

XErrorHandler Previous = nullptr;

// Xlib's own handler ends the process on any error, and errors arrive late, on whichever
// connection they belong to. Two happen without anyone doing wrong:
// - SDL wakes a waiting thread by a message to one of the program's windows over a second
//   connection; when the window is destroyed on the first connection before the server has
//   handled the message (closing the window does exactly that), the message meets no window;
// - a program asking for the clipboard may be gone before the answer is stored and sent.
// The window is gone either way; nothing is lost.
int Tolerant(Display *display, XErrorEvent *error) {
    bool toWindow = error->request_code == X_SendEvent || error->request_code == X_ChangeProperty;
    if (toWindow && error->error_code == BadWindow) return 0;
    return Previous != nullptr ? Previous(display, error) : 0;
}

} // namespace

void TolerateVanishedWindows() {
    if (Previous != nullptr) return;
    Previous = XSetErrorHandler(Tolerant);
}

} // namespace platform::sdl
