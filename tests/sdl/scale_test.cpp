// The scale: QUORVANE_SCALE when it is 1 to 4, otherwise the desktop's own setting in the order
// X11 programs read it.
#include <gtest/gtest.h>

#include "platform/sdl/scale.h"
#include "platform/sdl/x11_desktop.h"

namespace {

using platform::sdl::ChooseScale;
using platform::sdl::ScaleSources;

// One input set for ChooseScale, the scale it should give, and whether any warning text is
// expected.
struct ScaleCase {
    ScaleSources sources;
    int expected;
    bool warns;
};

TEST(Scale, FromSettingOrDesktop) {
    // The fields, in order, are the QUORVANE_SCALE text, Xft.dpi, GDK_SCALE, QT_SCALE_FACTOR and
    // the screen DPI, and 0 or null means not given. The DPI cases show 96 per step, rounded half
    // up and kept to 1..4: 143.9/96 ≈ 1.499 gives 1, 144 gives 2, 240 gives 3, and 336 and 1000
    // give 4, while 0 and -1 give 1. An unusable GDK_SCALE ("1.5", "abc", "0") passes on to
    // QT_SCALE_FACTOR, which rounds ("1.5" gives 2, "1.25" gives 1, "9" gives 4); an empty
    // QUORVANE_SCALE counts as unset and gives no warning.
    const ScaleCase cases[] = {
        // The screen's DPI alone: halfway goes up, 1 to 4.
        {{nullptr, 0, nullptr, nullptr, 96}, 1, false},
        {{nullptr, 0, nullptr, nullptr, 143.9}, 1, false},
        {{nullptr, 0, nullptr, nullptr, 144}, 2, false},
        {{nullptr, 0, nullptr, nullptr, 192}, 2, false},
        {{nullptr, 0, nullptr, nullptr, 240}, 3, false},
        {{nullptr, 0, nullptr, nullptr, 336}, 4, false},
        {{nullptr, 0, nullptr, nullptr, 1000}, 4, false},
        {{nullptr, 0, nullptr, nullptr, 0}, 1, false},
        {{nullptr, 0, nullptr, nullptr, -1}, 1, false},
        // Xft.dpi before the environment and the screen.
        {{nullptr, 192, "3", "3", 96}, 2, false},
        {{nullptr, 96, nullptr, nullptr, 192}, 1, false},
        // GDK_SCALE (whole numbers only), then QT_SCALE_FACTOR, before the screen.
        {{nullptr, 0, "2", "3", 96}, 2, false},
        {{nullptr, 0, "1.5", "3", 96}, 3, false},
        {{nullptr, 0, "abc", nullptr, 192}, 2, false},
        {{nullptr, 0, nullptr, "1.5", 96}, 2, false},
        {{nullptr, 0, nullptr, "1.25", 192}, 1, false},
        {{nullptr, 0, nullptr, "9", 96}, 4, false},
        {{nullptr, 0, "0", "x", 192}, 2, false},
        // QUORVANE_SCALE wins when it is 1 to 4; anything else warns and is not used.
        {{"1", 192, nullptr, nullptr, 192}, 1, false},
        {{"3", 0, nullptr, nullptr, 0}, 3, false},
        {{"4", 96, nullptr, nullptr, 96}, 4, false},
        {{"", 0, nullptr, nullptr, 192}, 2, false},
        {{"5", 0, nullptr, nullptr, 192}, 2, true},
        {{"0", 0, nullptr, nullptr, 96}, 1, true},
        {{"abc", 192, nullptr, nullptr, 96}, 2, true},
        {{"1.5", 0, nullptr, nullptr, 96}, 1, true},
        {{"2x", 0, nullptr, nullptr, 96}, 1, true},
        {{"22", 0, nullptr, nullptr, 96}, 1, true},
    };
    // Each case is described with all five inputs, so a failing line names the exact sources it
    // was given.
    for (const ScaleCase &c : cases) {
        auto choice = ChooseScale(c.sources);
        std::string what =
            std::string("QUORVANE_SCALE=") + (c.sources.setting ? c.sources.setting : "(unset)") +
            " Xft.dpi " + std::to_string(c.sources.xftDpi) +
            " GDK_SCALE=" + (c.sources.gdkScale ? c.sources.gdkScale : "(unset)") +
            " QT_SCALE_FACTOR=" + (c.sources.qtScaleFactor ? c.sources.qtScaleFactor : "(unset)") +
            " screen " + std::to_string(c.sources.screenDpi);
        EXPECT_EQ(choice.scale, c.expected) << what;
        // Only whether a warning exists is compared here; its wording is checked separately below.
        EXPECT_EQ(!choice.warning.empty(), c.warns) << what << ": " << choice.warning;
    }
}

// The rejected value appears quoted, and the scale reported is the one actually chosen: here
// Xft.dpi 192 gives 2, ahead of the screen's 96.
TEST(Scale, TheWarningNamesTheValueAndTheScaleUsed) {
    auto choice = ChooseScale({"abc", 192, nullptr, nullptr, 96});
    EXPECT_EQ(choice.warning,
              "QUORVANE_SCALE must be 1, 2, 3 or 4, not \"abc\"; using the desktop's scale, 2");
}

// Null or empty text gives 0. Only an exact "Xft.dpi" key counts, so "Xft.dpix" and "XXft.dpi" do
// not, and it may come after other lines. The value may follow a tab or a space and carry a
// trailing "\r". A non-number or a negative value gives 0, and of repeated keys the later one is
// used.
TEST(Scale, XftDpiFromTheResourceDatabase) {
    const std::pair<const char *, double> cases[] = {
        {nullptr, 0},
        {"", 0},
        {"Xft.dpi:\t192\n", 192},
        {"Xcursor.size:\t24\nXft.dpi:\t144\nXft.antialias:\t1\n", 144},
        {"Xft.dpi: 120", 120},
        {"Xft.dpi:\t96.5\r\n", 96.5},
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t-192\n", 0},
        {"Xft.dpix:\t192\nXXft.dpi:\t192\n", 0},
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192}, // the last one counts, as xrdb merges
    };
    for (auto &[resources, dpi] : cases)
        EXPECT_EQ(platform::sdl::XftDpiOf(resources), dpi) << (resources ? resources : "(none)");
}

} // namespace
