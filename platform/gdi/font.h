// Bitmap fonts: the one proportional system font, or a synthetic font of chosen metrics that
// tests lay out with. Each glyph is a 1-bit bitmap, rows of (width + 7) / 8 bytes, most
// significant bit leftmost.
#pragma once

#include <memory>
#include <vector>

#include "platform/kernel/types.h"

namespace platform {

struct Glyph {
    INT16 advance;
    INT16 left; // from the pen position to the first column
    INT16 top;  // rows above the baseline
    BYTE width, height;
    DWORD offset; // into Font::bits
};

struct Font {
    INT16 height, ascent, descent, internalLeading, externalLeading;
    INT16 aveCharWidth, maxCharWidth, weight;
    BYTE firstChar, lastChar, defaultChar, breakChar;
    Glyph glyphs[256];
    const BYTE *bits;

    const Glyph &GlyphFor(BYTE c) const {
        return (c < firstChar || c > lastChar) ? glyphs[defaultChar] : glyphs[c];
    }
    int TextWidth(const char *text, int count) const {
        int width = 0;
        for (int i = 0; i < count; ++i) width += GlyphFor(static_cast<BYTE>(text[i])).advance;
        return width;
    }
};

// The font converted at build time from the font package (see tools/fontc).
const Font &BuiltInSystemFont();

// A monospaced font: every character charWidth wide and the cell charHeight high, drawn as a
// box so that pictures still show where text is. It owns the bits its glyphs point into.
struct SyntheticFont {
    Font font;
    std::vector<BYTE> storage;
};
std::unique_ptr<SyntheticFont> MakeSyntheticFont(int charWidth, int charHeight);

// The font every display context draws with. Replaced only before windows exist.
const Font &SystemFont();
void SetSystemFont(const Font *font); // null: the built-in font again

} // namespace platform
