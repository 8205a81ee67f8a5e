// What the X11 desktop tells a program, and what a program tells the window manager, beyond
// what SDL does itself.
#pragma once

#include <SDL.h>

namespace platform::sdl {

struct X11Settings {
    double xftDpi = 0;    // the Xft.dpi resource (the desktop's font DPI), 0 when not set
    double screenDpi = 0; // from the screen's size in pixels and millimetres, 0 when unknown
};

// Reads the settings over a short connection of its own; false when the display cannot be
// opened.
bool ReadX11Settings(X11Settings &settings);

// The value of Xft.dpi in the text of the X resource database (RESOURCE_MANAGER), 0 when
// missing or not a positive number.
double XftDpiOf(const char *resources);

// Tells the window manager that the window can be moved, minimised and closed, but neither
// resized nor maximised (the Motif hints, which window managers read for their buttons and
// menus); SDL's fixed size alone leaves some of them offering a maximise that does nothing.
void OfferOnlyMinimise(SDL_Window *window);

} // namespace platform::sdl
