/*
 * Reads scale-related desktop settings and sets window manager hints directly through Xlib,
 * alongside SDL. ReadX11Settings opens a connection of its own and parses Xft.dpi out of the
 * resource string with XftDpiOf. It also derives a DPI from the screen's pixels and millimetres,
 * then closes the connection. OfferOnlyMinimise reaches the X11 window through SDL's
 * window-manager info and replaces its _MOTIF_WM_HINTS property.
 */
#include "platform/sdl/x11_desktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace platform::sdl {

double XftDpiOf(const char *resources) {
    if (resources == nullptr) return 0;
    // One "name:\tvalue" a line; the last line that names Xft.dpi is the one that counts.
    double dpi = 0;
    std::string_view rest(resources);
    while (!rest.empty()) {
        // A final line without a newline is still read, because npos takes the rest of the text
        // and leaves the remainder empty.
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        constexpr std::string_view kName = "Xft.dpi:";
        // The name must begin the line exactly, so a line that starts with spaces before
        // "Xft.dpi:" is skipped.
        if (line.substr(0, kName.size()) != kName) continue;
        line.remove_prefix(kName.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        double value = 0;
        auto [stop, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        // A later Xft.dpi line that does not parse resets the result to 0 rather than keeping an
        // earlier good value.
        dpi = error == std::errc() && stop == line.data() + line.size() && value > 0 &&
                      std::isfinite(value)
                  ? value
                  : 0;
    }
    return dpi;
}

bool ReadX11Settings(X11Settings &settings) {
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    settings.xftDpi = XftDpiOf(XResourceManagerString(display));
    int screen = DefaultScreen(display);
    int millimetres = DisplayWidthMM(display, screen);
    // For example, 1920 pixels across 508 mm gives 1920 * 25.4 / 508 = 96 DPI. A reported width of
    // 0 mm gives 0.
    settings.screenDpi = millimetres > 0 ? DisplayWidth(display, screen) * 25.4 / millimetres : 0;
    XCloseDisplay(display);
    return true;
}

void OfferOnlyMinimise(SDL_Window *window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version field filled in first. On any subsystem other than
    // X11, no hints are set.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // The layout of _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
    constexpr long kFunctions = 1, kDecorations = 2;
    constexpr long kMove = 4, kMinimise = 8, kClose = 32;
    constexpr long kBorder = 2, kTitle = 8, kMenu = 16, kMinimiseButton = 32;
    // Setting both the functions and decorations flags makes the window manager read both fields.
    // Whatever is absent from them, resizing and maximising included, is withheld.
    long hints[5] = {kFunctions | kDecorations, kMove | kMinimise | kClose,
                     kBorder | kTitle | kMenu | kMinimiseButton, 0, 0};
    Display *display = info.info.x11.display;
    Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    // With format 32, Xlib takes the property data as an array of long, here five elements.
    // PropModeReplace overwrites any hints set earlier.
    XChangeProperty(display, info.info.x11.window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(hints), 5);
}

} // namespace platform::sdl
