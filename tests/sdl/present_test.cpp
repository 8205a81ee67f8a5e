// Surfaces drawn onto SDL surfaces at a scale: every pixel an exact square, in any format.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/present.h"

namespace {

// Three by two pixels, all different.
platform::Surface Sample() {
    // Six distinct colours, so each block of the scaled picture can be traced back to exactly one
    // source pixel.
    platform::Surface surface;
    surface.Resize(3, 2, 0);
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000001};
    // i % 3 gives the column and i / 3 the row; for example, i = 4 puts 0xFFFFFF at (1,1).
    for (int i = 0; i < 6; ++i) surface.Set(i % 3, i / 3, colours[i]);
    return surface;
}

// Works for any byte width: it reads BytesPerPixel bytes at y * pitch + x * BytesPerPixel into a
// value that starts at zero, so a three-byte RGB24 pixel leaves the top byte 0, and SDL_GetRGB
// then decodes the value by the surface's own layout.
uint32_t RgbAt(SDL_Surface *surface, int x, int y) {
    Uint32 value = 0;
    auto *at = static_cast<Uint8 *>(surface->pixels) + y * surface->pitch +
               x * surface->format->BytesPerPixel;
    std::memcpy(&value, at, surface->format->BytesPerPixel); // little-endian host
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    // Packed as 0xRRGGBB, the same layout the sample's colours use.
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// For each of four formats and each scale from 1 to 3, the target is exactly 3*scale by 2*scale,
// and target pixel (x,y) must equal source (x/scale, y/scale); at scale 3, x = 5 maps to column 1.
TEST(Present, EachPixelBecomesAnExactSquareInEveryFormat) {
    platform::Surface sample = Sample();
    const Uint32 formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888,
                              SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_RGB24};
    for (Uint32 format : formats) {
        for (int scale = 1; scale <= 3; ++scale) {
            SDL_Surface *target =
                SDL_CreateRGBSurfaceWithFormat(0, 3 * scale, 2 * scale, 32, format);
            ASSERT_NE(target, nullptr) << SDL_GetError();
            ASSERT_TRUE(platform::sdl::DrawScaled(sample, scale, target));
            for (int y = 0; y < target->h; ++y)
                for (int x = 0; x < target->w; ++x)
                    ASSERT_EQ(RgbAt(target, x, y), sample.At(x / scale, y / scale))
                        << SDL_GetPixelFormatName(format) << " scale " << scale << " at " << x
                        << "," << y;
            // In ARGB8888 the top byte of the pixel value is alpha, and it must be 0xFF for the
            // picture to show opaque.
            if (format == SDL_PIXELFORMAT_ARGB8888) {
                Uint32 first;
                std::memcpy(&first, target->pixels, 4);
                EXPECT_EQ(first >> 24, 0xFFu) << "opaque";
            }
            SDL_FreeSurface(target);
        }
    }
}

// A 5 by 3 target is smaller than the 6 by 4 picture at scale 2; DrawScaled still succeeds, and
// every target pixel (x,y) holds source (x/2, y/2), so x = 4 gives column 2 and y = 2 gives row 1.
// A pixel left unwritten would keep the 0x777777 fill and fail the check.
TEST(Present, WhatDoesNotFitIsCutOff) {
    platform::Surface sample = Sample();
    SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(target, nullptr);
    SDL_FillRect(target, nullptr, 0x777777);
    ASSERT_TRUE(platform::sdl::DrawScaled(sample, 2, target));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(RgbAt(target, x, y), sample.At(x / 2, y / 2));
    SDL_FreeSurface(target);
}

} // namespace
