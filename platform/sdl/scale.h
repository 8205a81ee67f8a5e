// The integer factor by which surfaces are enlarged on the desktop.
#pragma once

#include <string>

namespace platform::sdl {

inline constexpr int kLargestScale = 4;

// What the desktop says about its scale, each source absent when null or 0.
struct ScaleSources {
    const char *setting = nullptr;       // QUORVANE_SCALE
    double xftDpi = 0;                   // the Xft.dpi resource of the X server
    const char *gdkScale = nullptr;      // GDK_SCALE
    const char *qtScaleFactor = nullptr; // QT_SCALE_FACTOR
    double screenDpi = 0;                // the screen's size in pixels and millimetres
};

struct ScaleChoice {
    int scale = 1;
    std::string warning; // for standard error when QUORVANE_SCALE is there but unusable
};

// QUORVANE_SCALE "1" to "4" wins. Otherwise the desktop's own setting, read as other X11
// programs read it: Xft.dpi, then GDK_SCALE, then QT_SCALE_FACTOR, then the screen's DPI; 96
// DPI is one screen pixel per surface pixel, and halfway between two factors goes up (144 DPI
// shows at 2). Always 1 to kLargestScale.
ScaleChoice ChooseScale(const ScaleSources &sources);

} // namespace platform::sdl
