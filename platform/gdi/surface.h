// A pixel surface: what a top-level window draws into. Pixels are 0x00RRGGBB, row by row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    void Resize(int newWidth, int newHeight, uint32_t fill) {
        width = newWidth < 0 ? 0 : newWidth;
        height = newHeight < 0 ? 0 : newHeight;
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void Set(int x, int y, uint32_t value) { pixels[static_cast<size_t>(y) * width + x] = value; }
};

// 0x00BBGGRR (the platform's colour value) to and from the surface's 0x00RRGGBB.
inline uint32_t PixelFromColor(uint32_t color) {
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
inline uint32_t ColorFromPixel(uint32_t pixel) {
    return PixelFromColor(pixel);
}

// The band of rows, first to last, in which `now` differs from the pixels a desktop was last
// sent (`before`, empty when it needs them all again); false when nothing changed.
inline bool ChangedRows(const std::vector<uint32_t> &before, const Surface &now, int &first,
                        int &last) {
    first = 0;
    last = now.height - 1;
    if (before.size() != now.pixels.size()) return true;
    const auto rowDiffers = [&](int y) {
        const size_t at = static_cast<size_t>(y) * now.width;
        return std::memcmp(&before[at], &now.pixels[at], now.width * 4u) != 0;
    };
    while (first <= last && !rowDiffers(first)) ++first;
    while (last >= first && !rowDiffers(last)) --last;
    return first <= last;
}

} // namespace platform
