// Opening the desktop and installing the SDL2 backend.
#include <cerrno> // program_invocation_short_name
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/sdl/desktop.h"
#include "platform/sdl/scale.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/x11_desktop.h"
#include "platform/sdl/x11_errors.h"
#include "platform/user/window.h"

namespace platform::sdl {

namespace {

std::unique_ptr<SdlBackend> Installed;

void Shutdown() {
    if (!Installed) return;
    SetBackend(nullptr);
    Installed.reset();
    SDL_Quit();
}

bool Present(const char *variable) {
    const char *value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

// SDL's defaults suit games; these suit a small desktop tool.
void SetHints() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // Ctrl+C in a terminal ends the program
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

// X11 only (a Wayland desktop runs the program through XWayland): never a console video
// driver, which would take over the screen of a machine that has no desktop running.
bool OpenVideo(std::string &reason) {
    if (!Present("DISPLAY")) {
        reason = "DISPLAY is not set";
        return false;
    }
    HandleX11Errors();
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    reason =
        std::string("cannot open the display ") + std::getenv("DISPLAY") + ": " + SDL_GetError();
    return false;
}

// The scale from QUORVANE_SCALE or the desktop's own settings; a warning when the variable
// holds something unusable.
int ScaleOfDesktop() {
    X11Settings x11;
    ReadX11Settings(x11);
    ScaleChoice choice =
        ChooseScale({std::getenv("QUORVANE_SCALE"), x11.xftDpi, std::getenv("GDK_SCALE"),
                     std::getenv("QT_SCALE_FACTOR"), x11.screenDpi});
    if (!choice.warning.empty())
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, choice.warning.c_str());
    return choice.scale;
}

} // namespace

bool Install(std::string *reason) {
    if (Installed) return true;
    std::string why;
    // Nothing of SDL is touched when there is no desktop to talk to.
    if (!Present("DISPLAY")) {
        if (reason != nullptr) *reason = "DISPLAY is not set";
        return false;
    }
    SetHints();
    if (!OpenVideo(why)) {
        SDL_Quit();
        if (reason != nullptr) *reason = why;
        return false;
    }
    // The window surface goes straight to the server: no OpenGL context per window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 wakeEvent = SDL_RegisterEvents(1);
    if (wakeEvent == static_cast<Uint32>(-1)) {
        SDL_Quit();
        if (reason != nullptr) *reason = "SDL has no user event left";
        return false;
    }
    int scale = ScaleOfDesktop();
    SDL_StartTextInput();
    if (const char *steady = std::getenv("QUORVANE_STEADY_CARET");
        steady && std::strcmp(steady, "1") == 0)
        SetCaretBlink(false);
    Installed = std::make_unique<SdlBackend>(scale, wakeEvent);
    SetBackend(Installed.get());
    std::atexit(Shutdown);
    return true;
}

int Scale() {
    return Installed ? Installed->Scale() : 1;
}

} // namespace platform::sdl
