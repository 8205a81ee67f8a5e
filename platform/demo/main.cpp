// quorvane-platform-demo: a window with every kind of control on the desktop, through SDL2.
#include <cstdio>
#include <string>

#include "platform/demo/demo_window.h"
#include "platform/sdl/sdl_backend.h"
#include "resources/resources.h"

int main() {
    std::string reason;
    // Install reports into reason when it fails; the demo then prints it and exits with 255 before
    // any window exists.
    if (!platform::sdl::Install(&reason)) {
        std::fprintf(stderr, "quorvane-platform-demo: needs a graphical desktop: %s\n",
                     reason.c_str());
        return 255;
    }
    HINSTANCE instance = RegisterModule(QuorvaneResources);
    if (demo::CreateDemoWindow(instance) == 0) return 1;
    MSG message;
    // The loop ends when GetMessage returns false, and the wParam of that last message becomes the
    // exit status.
    while (GetMessage(&message, 0, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return message.wParam;
}
