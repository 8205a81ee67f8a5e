/*
 * Picks the integer display scale from ScaleSources. A single digit from 1 to kLargestScale in the
 * setting wins outright. Otherwise Automatic takes the first usable desktop source, in order, and
 * Clamped rounds it and limits it to the range 1 to kLargestScale.
 */
#include "platform/sdl/scale.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace platform::sdl {

namespace {

int Clamped(double factor) {
    // Halfway goes up; NaN and anything below 1.5 give 1.
    double rounded = std::floor(factor + 0.5);
    // Every comparison with NaN is false, so NaN falls through to 1 here. A factor of 1.4 gives
    // floor(1.9) = 1, and 144 / 96 = 1.5 gives 2.
    if (!(rounded >= 1)) return 1;
    return rounded >= kLargestScale ? kLargestScale : static_cast<int>(rounded);
}

// A whole text that is a positive number; 0 otherwise.
double PositiveNumber(const char *text) {
    if (text == nullptr) return 0;
    double value = 0;
    const char *end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end && value > 0 && std::isfinite(value) ? value : 0;
}

int Automatic(const ScaleSources &sources) {
    if (sources.xftDpi > 0) return Clamped(sources.xftDpi / 96.0);
    // GDK_SCALE counts only as a whole number of at least 1, so "1.5" moves on to the next source.
    // QT_SCALE_FACTOR may be fractional and is rounded by Clamped.
    if (double gdk = PositiveNumber(sources.gdkScale); gdk >= 1 && gdk == std::floor(gdk))
        return Clamped(gdk);
    if (double qt = PositiveNumber(sources.qtScaleFactor); qt > 0) return Clamped(qt);
    if (sources.screenDpi > 0) return Clamped(sources.screenDpi / 96.0);
    return 1;
}

} // namespace

ScaleChoice ChooseScale(const ScaleSources &sources) {
    ScaleChoice choice;
    const char *setting = sources.setting;
    // Exactly one character is accepted, so "02" or "5" fall through to the automatic scale with a
    // warning. An empty string gives no warning.
    if (setting != nullptr && setting[0] >= '1' && setting[0] <= '0' + kLargestScale &&
        setting[1] == '\0') {
        choice.scale = setting[0] - '0';
        return choice;
    }
    choice.scale = Automatic(sources);
    if (setting != nullptr && setting[0] != '\0')
        choice.warning = "QUORVANE_SCALE must be 1, 2, 3 or 4, not \"" + std::string(setting) +
                         "\"; using the desktop's scale, " + std::to_string(choice.scale);
    return choice;
}

} // namespace platform::sdl
