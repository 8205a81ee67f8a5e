// The scale: QUORVANE_SCALE when it is 1, 2 or 3, otherwise from the display's DPI.
#include <gtest/gtest.h>

#include "platform/sdl/scale.h"

namespace {

struct ScaleCase {
    const char *setting;
    float dpi;
    int expected;
};

TEST(Scale, FromSettingOrDpi) {
    const ScaleCase cases[] = {
        {nullptr, 96, 1},  {nullptr, 143.9f, 1}, {nullptr, 144, 2}, {nullptr, 192, 2},
        {nullptr, 239, 2}, {nullptr, 240, 3},    {nullptr, 400, 3}, {nullptr, 0, 1},
        {nullptr, -1, 1},  {"1", 192, 1},        {"2", 96, 2},      {"3", 0, 3},
        {"4", 192, 2},     {"0", 96, 1},         {"", 192, 2},      {"2x", 96, 1},
        {"1.5", 96, 1},
    };
    for (const ScaleCase &c : cases)
        EXPECT_EQ(platform::sdl::ChooseScale(c.setting, c.dpi), c.expected)
            << (c.setting ? c.setting : "(unset)") << " at " << c.dpi << " DPI";
}

} // namespace
