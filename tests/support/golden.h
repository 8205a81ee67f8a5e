// Pictures compared with reviewed PNG files. QUORVANE_UPDATE_GOLDEN=1 writes them anew (look
// at every one before committing); a mismatch leaves the new picture in OUTPUT_DIR. The test
// target defines GOLDEN_DIR and OUTPUT_DIR.
#pragma once

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "platform/headless/image.h"

inline void ExpectGolden(const platform::Image &picture, const std::string &name) {
    const std::string golden = std::string(GOLDEN_DIR) + "/" + name;
    if (std::getenv("QUORVANE_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(platform::WritePng(golden, picture));
    }
    platform::Image expected;
    ASSERT_TRUE(platform::ReadPng(golden, expected)) << golden;
    if (!(picture == expected)) {
        const std::string actual = std::string(OUTPUT_DIR) + "/" + name;
        platform::WritePng(actual, picture);
        ADD_FAILURE() << "the picture differs from " << golden << "; see " << actual;
    }
}
