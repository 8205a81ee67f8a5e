// quorvane: the calculator window on the desktop. Chooses the backend that shows the windows,
// then starts the window code as the platform's start-up would.
#include <cstdio>
#include <string>

#include "resources/resources.h"
#include "resources/version.h"
#include "ui/calculator.h"

#if QUORVANE_DESKTOP_SDL
#include "platform/sdl/sdl_backend.h"
#endif

namespace {

// What the start-up returns when the platform cannot start.
constexpr int kExitNoDesktop = 255;

// False when no desktop can show the windows.
bool InstallDesktopBackend() {
#if QUORVANE_DESKTOP_SDL
    return platform::sdl::Install();
#else
    return false;
#endif
}

} // namespace

int main(int argc, char **argv) {
    if (!InstallDesktopBackend()) {
        // Where a program of this kind once said which system it needs, this says it here.
        std::fprintf(stderr,
                     "%s\n"
                     "This program needs a graphical desktop (an X11 display: DISPLAY).\n",
                     kQuorvaneTitle);
        return kExitNoDesktop;
    }
    // The window code does not read it, but receives the command line as the platform has it:
    // the arguments after the program's name.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    // No process knows of another: each one is the first instance of the program.
    return WinMain(RegisterModule(QuorvaneResources), 0, commandLine.data(), SW_SHOWNORMAL);
}
