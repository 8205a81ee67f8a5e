// The integer factor by which surfaces are enlarged on the desktop.
#pragma once

namespace platform::sdl {

// `setting` is QUORVANE_SCALE (may be null): "1", "2" or "3" wins. Otherwise the display's
// diagonal DPI decides, 96 being one screen pixel per surface pixel; an unknown DPI (0 or less)
// gives 1.
int ChooseScale(const char *setting, float dpi);

} // namespace platform::sdl
