// A pixel surface: what a top-level window draws into. Pixels are 0x00RRGGBB, row by row.
#pragma once

#include <cstddef>
#include <cstdint>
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

} // namespace platform
