// Pictures of surfaces and of the screen, and PNG files of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, row by row

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool operator==(const Image &other) const = default;
};

bool WritePng(const std::string &path, const Image &image);
bool ReadPng(const std::string &path, Image &image);

} // namespace platform
