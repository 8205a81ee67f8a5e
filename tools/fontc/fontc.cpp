// fontc: converts a bitmap font file (read with FreeType, monochrome, no hinting tricks) into a
// C++ source that defines platform::BuiltInSystemFont(), so the program needs no font file and
// no font library at run time.
//
//   fontc FONTFILE OUTPUT.cpp
//
// Characters 0..255 are taken as ISO 8859-1, the 8-bit code page of the program's texts.
//
// One glyph is changed after rendering: in a sans-serif font the capital I is the same bar as
// the small l, so "Cl" (chlorine) and "CI" (carbon, iodine) read alike. The I gets serifs (see
// AddSerifs); its advance and the font's metrics stay as the font file has them.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

struct GlyphOut {
    int advance = 0, left = 0, top = 0, width = 0, height = 0;
    size_t offset = 0;
};

int Fail(const std::string &message) {
    std::fprintf(stderr, "fontc: %s\n", message.c_str());
    return 1;
}

// A glyph's pixels, one byte per pixel, rows of width bytes.
struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> on;
    bool At(int x, int y) const { return on[static_cast<size_t>(y) * width + x] != 0; }
    void Set(int x, int y) { on[static_cast<size_t>(y) * width + x] = 1; }
};

// Gives a glyph that is one vertical bar (the capital I) a horizontal bar along its top row and
// its bottom row, reaching one column past the bar on each side. The box widens for that, but
// stays within [0, advance) of the pen position, so the glyph never draws into a neighbour's
// cell; the advance, and so every text width, is unchanged.
void AddSerifs(GlyphOut &g, Pixels &pixels) {
    if (g.width == 0 || g.height < 3) return;
    int first = g.width, last = -1; // the bar's columns, from the glyph's middle row
    for (int x = 0; x < g.width; ++x) {
        if (pixels.At(x, g.height / 2)) {
            if (first > x) first = x;
            last = x;
        }
    }
    if (last < 0) return;
    int serifLeft = std::max(0, g.left + first - 1);
    int serifRight = std::min(g.advance - 1, g.left + last + 1);
    int newLeft = std::min(serifLeft, g.left);
    int newRight = std::max(serifRight, g.left + g.width - 1);
    Pixels wide{newRight - newLeft + 1, g.height, {}};
    wide.on.assign(static_cast<size_t>(wide.width) * wide.height, 0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (pixels.At(x, y)) wide.Set(g.left - newLeft + x, y);
    for (int x = serifLeft; x <= serifRight; ++x) {
        wide.Set(x - newLeft, 0);
        wide.Set(x - newLeft, g.height - 1);
    }
    g.left = newLeft;
    g.width = wide.width;
    pixels = std::move(wide);
}

// A rendered glyph's bitmap as FreeType made it (monochrome, one bit a pixel) into pixels,
// with the serifs of the capital I, then packed into the font's rows. False when FreeType
// cannot render it or renders it otherwise than monochrome; an absent glyph stays empty.
bool ConvertGlyph(FT_Face face, int c, GlyphOut &g, std::vector<unsigned char> &bits) {
    FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    if (index == 0) return true;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) != 0)
        return true;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    if (g.height > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
    Pixels pixels{g.width, g.height, {}};
    pixels.on.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> (x % 8))) pixels.Set(x, y);
    if (c == 'I') AddSerifs(g, pixels);
    g.offset = bits.size();
    int pitch = (g.width + 7) / 8;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < pitch; ++x) {
            unsigned char byte = 0;
            for (int bit = 0; bit < 8 && x * 8 + bit < g.width; ++bit)
                if (pixels.At(x * 8 + bit, y)) byte |= static_cast<unsigned char>(0x80 >> bit);
            bits.push_back(byte);
        }
    }
    return true;
}

struct FontOut {
    int ascent = 0, descent = 0, emPixels = 0;
    std::vector<GlyphOut> glyphs = std::vector<GlyphOut>(256);
    std::vector<unsigned char> bits;
};

// The C++ source that defines the font.
std::string SourceOf(const FontOut &font, const char *from) {
    const std::vector<GlyphOut> &glyphs = font.glyphs;
    int maxAdvance = 0;
    for (const GlyphOut &g : glyphs) maxAdvance = std::max(maxAdvance, g.advance);
    int defaultChar = glyphs['?'].advance > 0 ? '?' : ' ';
    int firstChar = 32;
    // The average width is the mean advance of the lower-case letters, rounded, as a font's
    // average width is commonly taken. Layouts in character units then leave room for the
    // texts actually drawn (the width of "x" alone is below that mean in this font, and labels
    // laid out with it would cut their last characters).
    int lowerSum = 0;
    for (int c = 'a'; c <= 'z'; ++c) lowerSum += glyphs[c].advance;
    const int averageWidth = (lowerSum + 13) / 26;

    std::ostringstream out;
    out << "// Generated by fontc from " << from << "; do not edit.\n"
        << "#include \"platform/gdi/font.h\"\n\nnamespace {\nconst BYTE Bits[] = {";
    for (size_t i = 0; i < font.bits.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(font.bits[i]) << ",";
    out << "\n    0};\n\nconst platform::Font SystemFontData = {\n    "
        << font.ascent + font.descent << ", " << font.ascent << ", " << font.descent << ", "
        << (font.ascent + font.descent - font.emPixels) << ", 0, " << averageWidth << ", "
        << maxAdvance << ", 700, " << firstChar << ", 255, " << defaultChar << ", 32,\n    {";
    for (int c = 0; c < 256; ++c) {
        // A character the font lacks is drawn as the default character.
        const GlyphOut &g = glyphs[c].advance == 0 && c >= 32 ? glyphs[defaultChar] : glyphs[c];
        out << (c % 4 == 0 ? "\n     " : " ") << "{" << g.advance << ", " << g.left << ", " << g.top
            << ", " << g.width << ", " << g.height << ", " << g.offset << "},";
    }
    out << "\n    },\n    Bits};\n} // namespace\n\n"
        << "const platform::Font &platform::BuiltInSystemFont() { return SystemFontData; }\n";
    return out.str();
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) return Fail("usage: fontc FONTFILE OUTPUT.cpp");
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0) return Fail("cannot start FreeType");
    if (FT_New_Face(library, argv[1], 0, &face) != 0)
        return Fail(std::string("cannot read ") + argv[1]);
    if (face->num_fixed_sizes > 0) {
        if (FT_Select_Size(face, 0) != 0) return Fail("cannot select the bitmap strike");
    } else if (FT_Set_Pixel_Sizes(face, 0, 11) != 0) {
        return Fail("cannot size the outline font");
    }
    FontOut font;
    font.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    font.descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    font.emPixels = face->size->metrics.y_ppem;
    for (int c = 0; c < 256; ++c)
        if (!ConvertGlyph(face, c, font.glyphs[c], font.bits))
            return Fail("glyph is not monochrome");
    std::ofstream file(argv[2]);
    file << SourceOf(font, argv[1]);
    if (!file) return Fail(std::string("cannot write ") + argv[2]);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
