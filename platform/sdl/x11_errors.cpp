#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cerrno> // program_invocation_short_name
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::sdl {

namespace {

bool Tracing() {
    const char *trace = std::getenv("QUORVANE_TRACE");
    return trace != nullptr && trace[0] != '\0' && std::strcmp(trace, "0") != 0;
}

// Errors arrive late, on whichever connection they belong to, for requests that were right
// when they were made: SDL wakes a waiting thread by a message to a window that may be gone
// by the time the server reads it; a window manager that restarts unmaps and remaps every
// window, so a focus request can meet a window that is not viewable (BadMatch); a program
// asking for the clipboard may be gone before the answer is stored. The window, or the
// request, is gone either way; nothing is lost by going on.
int LetPass(Display *display, XErrorEvent *error) {
    if (Tracing()) {
        // Reads Xlib's local error texts only: no request may be made from here.
        char name[80] = "";
        XGetErrorText(display, error->error_code, name, sizeof name);
        std::fprintf(stderr, "%s: X error ignored: %s (request %d.%d, resource 0x%lx)\n",
                     program_invocation_short_name, name, error->request_code, error->minor_code,
                     error->resourceid);
    }
    return 0;
}

// Xlib ends the process when this returns; the exit handlers would then talk to the dead
// connection (a window's teardown waits for the server's answer) and spin or hang. Nothing
// of the calculator needs saving, so the process ends here, with what stdio holds written out.
int ConnectionLost(Display *display) {
    std::fflush(nullptr);
    std::fprintf(stderr, "%s: the connection to the display %s was lost\n",
                 program_invocation_short_name, DisplayString(display));
    std::fflush(stderr);
    _exit(1);
}

} // namespace

void HandleX11Errors() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    XSetErrorHandler(LetPass);
    XSetIOErrorHandler(ConnectionLost);
    // A write to the socket of a display that is gone would end the process by SIGPIPE before
    // Xlib saw the error; ignored, the write fails and Xlib calls ConnectionLost. (The window
    // writes to no pipe of its own that would want the signal.)
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace platform::sdl
