/*
 * Copies a surface's 32-bit pixels into an SDL surface, enlarged by an integer scale. When the
 * target's layout matches ours, DrawScaled writes straight into the target's pixels. Otherwise it
 * draws into a 32-bit RGB888 staging surface and lets an SDL blit convert the format. DrawRows
 * builds the first row of each block from the source, then copies that row to the scale - 1 rows
 * below it.
 */
#include "platform/sdl/present.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {

namespace {

// The formats a desktop window surface nearly always has: 0x00RRGGBB in 32 bits, as ours.
bool SameLayout(const SDL_PixelFormat &format) {
    // Amask is not checked, so a target with an alpha channel still matches. DrawRows then ORs
    // that mask into every pixel, which makes all alpha bits set.
    return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0x00FF00 &&
           format.Bmask == 0x0000FF;
}

void DrawRows(const Surface &pixels, int scale, Uint32 alpha, Uint8 *rows, int pitch, int width,
              int height) {
    // The drawing is clipped to the smaller of the target size and the scaled picture size.
    int columns = std::min(width, pixels.width * scale);
    int lines = std::min(height, pixels.height * scale);
    for (int y = 0; y < lines; ++y) {
        auto *row = reinterpret_cast<Uint32 *>(rows + static_cast<size_t>(y) * pitch);
        // A row that is not a multiple of scale repeats the row above, which has already been
        // written. At scale 2, row 0 comes from source row 0, row 1 copies row 0, and row 2 comes
        // from source row 1.
        if (y % scale != 0) {
            std::memcpy(row, rows + static_cast<size_t>(y - 1) * pitch, columns * 4u);
            continue;
        }
        const uint32_t *source = &pixels.pixels[static_cast<size_t>(y / scale) * pixels.width];
        if (scale == 1 && alpha == 0) {
            std::memcpy(row, source, columns * 4u); // the common case: a plain copy
        } else if (scale == 1) {
            for (int x = 0; x < columns; ++x) row[x] = source[x] | alpha;
        } else {
            // x / scale picks the source column: at scale 3, x = 0, 1 and 2 all read source column
            // 0.
            for (int x = 0; x < columns; ++x) row[x] = source[x / scale] | alpha;
        }
    }
}

} // namespace

bool DrawScaled(const Surface &pixels, int scale, SDL_Surface *target) {
    if (target == nullptr || scale < 1) return false;
    if (SameLayout(*target->format)) {
        // The surface is locked only when SDL requires it. If the lock fails, false is returned
        // and nothing is drawn.
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
        DrawRows(pixels, scale, target->format->Amask, static_cast<Uint8 *>(target->pixels),
                 target->pitch, target->w, target->h);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        return true;
    }
    // Any other format: enlarge in ours, then let SDL convert without scaling.
    SDL_Surface *staging = SDL_CreateRGBSurfaceWithFormat(
        0, pixels.width * scale, pixels.height * scale, 32, SDL_PIXELFORMAT_RGB888);
    if (staging == nullptr) return false;
    DrawRows(pixels, scale, 0, static_cast<Uint8 *>(staging->pixels), staging->pitch, staging->w,
             staging->h);
    // The blit does not scale. SDL clips it to the target and converts the format.
    bool done = SDL_BlitSurface(staging, nullptr, target, nullptr) == 0;
    SDL_FreeSurface(staging);
    return done;
}

} // namespace platform::sdl
