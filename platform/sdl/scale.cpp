#include "platform/sdl/scale.h"

#include <cstring>

namespace platform::sdl {

int ChooseScale(const char *setting, float dpi) {
    if (setting != nullptr) {
        for (int scale = 1; scale <= 3; ++scale) {
            char text[2] = {static_cast<char>('0' + scale), '\0'};
            if (std::strcmp(setting, text) == 0) return scale;
        }
    }
    if (!(dpi > 0)) return 1;
    // Halfway between two factors goes up: 144 DPI (1.5 x 96) already shows at 2.
    int scale = static_cast<int>((dpi + 48.0f) / 96.0f);
    return scale < 1 ? 1 : (scale > 3 ? 3 : scale);
}

} // namespace platform::sdl
