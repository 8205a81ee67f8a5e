/*
 * Builds synthetic monospaced fonts and records which font SystemFont hands out. Only a raw
 * pointer to the current font is stored, so a font passed to SetSystemFont must outlive its use.
 */
#include "platform/gdi/font.h"

namespace platform {

namespace {

const Font *Current = nullptr;

} // namespace

std::unique_ptr<SyntheticFont> MakeSyntheticFont(int charWidth, int charHeight) {
    auto synthetic = std::make_unique<SyntheticFont>();
    Font *font = &synthetic->font;
    INT16 w = static_cast<INT16>(charWidth), h = static_cast<INT16>(charHeight);
    // A quarter of the cell is descent: height 16 gives descent 4 and ascent 12.
    INT16 descent = static_cast<INT16>(h / 4);
    *font = Font{
        h,      static_cast<INT16>(h - descent), descent, 0, 0, w, w, 700, 32, 255, '?', ' ', {},
        nullptr};
    // One shared box picture: a frame one column in from each side, from the cap height down
    // to the baseline.
    BYTE boxWidth = static_cast<BYTE>(w > 2 ? w - 2 : 1);
    // With ascent 12 the box has 10 rows. Its glyph top equals boxHeight, so its last row lies
    // just above the baseline.
    BYTE boxHeight = static_cast<BYTE>(font->ascent > 3 ? font->ascent - 2 : 1);
    int pitch = (boxWidth + 7) / 8;
    synthetic->storage.assign(static_cast<size_t>(pitch) * boxHeight, 0);
    for (int y = 0; y < boxHeight; ++y)
        for (int x = 0; x < boxWidth; ++x)
            if (y == 0 || y == boxHeight - 1 || x == 0 || x == boxWidth - 1)
                synthetic->storage[y * pitch + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    for (int c = 0; c < 256; ++c) {
        // Control characters and space get empty bitmaps but still advance by the cell width.
        // Every glyph uses offset 0, the single shared box.
        bool blank = c <= ' ';
        font->glyphs[c] = Glyph{w,
                                1,
                                static_cast<INT16>(boxHeight),
                                blank ? BYTE(0) : boxWidth,
                                blank ? BYTE(0) : boxHeight,
                                0};
    }
    font->bits = synthetic->storage.data();
    return synthetic;
}

const Font &SystemFont() {
    // Without a font set here, the built-in font is used.
    return Current != nullptr ? *Current : BuiltInSystemFont();
}

void SetSystemFont(const Font *font) {
    Current = font;
}

} // namespace platform
