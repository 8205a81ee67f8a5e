// The system font as a chemist reads formulas in it: the capital I has serifs, so "CI" (carbon,
// iodine) and "Cl" (chlorine) differ, and the I differs from the bar too; the metrics every
// layout is built on are those of the font file.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/fixture.h"

namespace {

// Where the painting window draws its text, in its client area (which is all of it).
constexpr int kTextX = 6, kTextY = 4;

std::string &PaintedText() {
    static std::string text;
    return text;
}

LONG TextProcedure(HWND window, UINT message, WORD wParam, LONG lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        TextOut(dc, kTextX, kTextY, PaintedText().data(), static_cast<INT16>(PaintedText().size()));
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// Which pixels of one character cell hold ink: columns [x, x + width) of the text's line.
using Cell = std::vector<bool>;

class SystemFontGlyphs : public test::Desktop {
protected:
    void SetUp() override {
        test::Desktop::SetUp();
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = TextProcedure;
        windowClass.hInstance = instance;
        windowClass.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = "FontTest";
        RegisterClass(&windowClass); // fails harmlessly when an earlier test registered it
    }

    // Paints text in a borderless window and takes its picture; remembers the line's height.
    platform::Image Render(const std::string &text) {
        PaintedText() = text;
        window = CreateWindow("FontTest", "", WS_POPUP, 0, 0, 120, 30, 0, 0, instance, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        Pump();
        HDC dc = GetDC(window);
        TEXTMETRIC metrics;
        GetTextMetrics(dc, &metrics);
        ReleaseDC(window, dc);
        lineHeight = metrics.tmHeight;
        return backend->Capture(window);
    }

    // The advance of text[0..count) in the system font, as layouts measure it.
    int Extent(const std::string &text, size_t count) {
        HDC dc = GetDC(window);
        int width = LOWORD(GetTextExtent(dc, text.data(), static_cast<INT16>(count)));
        ReleaseDC(window, dc);
        return width;
    }

    // Ink is whatever differs from the window's corner, which no text reaches.
    static bool Ink(const platform::Image &picture, int x, int y) {
        return picture.At(x, y) != picture.At(0, 0);
    }

    // The cell of text[index] in a picture of text.
    Cell CellOf(const platform::Image &picture, const std::string &text, size_t index) {
        int left = kTextX + Extent(text, index), right = kTextX + Extent(text, index + 1);
        Cell cell;
        for (int y = kTextY; y < kTextY + lineHeight; ++y)
            for (int x = left; x < right; ++x) cell.push_back(Ink(picture, x, y));
        return cell;
    }

    HWND window = 0;
    int lineHeight = 0;
};

TEST_F(SystemFontGlyphs, TellTheCapitalIFromTheSmallLAndTheBar) {
    const std::string text = "Cl CI Il|";
    platform::Image picture = Render(text);
    const Cell l = CellOf(picture, text, 1), I = CellOf(picture, text, 4);
    const Cell bar = CellOf(picture, text, 8);
    // The same letters give the same cells wherever they stand, so the comparison below is of
    // glyphs, not of places.
    EXPECT_EQ(CellOf(picture, text, 0), CellOf(picture, text, 3));
    EXPECT_EQ(CellOf(picture, text, 6), I);
    EXPECT_EQ(CellOf(picture, text, 7), l);
    EXPECT_NE(I, l);
    EXPECT_NE(I, bar);
    EXPECT_NE(l, bar); // the bar reaches below the baseline
    for (const Cell *cell : {&I, &l, &bar})
        EXPECT_NE(std::count(cell->begin(), cell->end(), true), 0);

    // The I's difference is its serifs: its top and bottom rows hold more ink than its stem,
    // which is the l's.
    ASSERT_EQ(I.size(), l.size());
    const int width = Extent(text, 5) - Extent(text, 4);
    auto inkInRow = [&](const Cell &cell, int row) {
        return std::count(cell.begin() + row * width, cell.begin() + (row + 1) * width, true);
    };
    int top = 0;
    while (top < lineHeight && inkInRow(I, top) == 0) ++top;
    int bottom = lineHeight - 1;
    while (bottom > top && inkInRow(I, bottom) == 0) --bottom;
    ASSERT_LT(top + 2, bottom);
    const auto stem = inkInRow(I, (top + bottom) / 2);
    EXPECT_GT(inkInRow(I, top), stem);
    EXPECT_GT(inkInRow(I, bottom), stem);
    EXPECT_EQ(inkInRow(l, (top + bottom) / 2), stem);
}

TEST_F(SystemFontGlyphs, KeepTheCapitalIWithinItsOwnCell) {
    // Alone, the I's ink lies within its advance: it never draws into a neighbour's cell.
    platform::Image picture = Render("I");
    const int advance = Extent("I", 1);
    int inside = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!Ink(picture, x, y)) continue;
            EXPECT_TRUE(x >= kTextX && x < kTextX + advance) << "ink at " << x << ", " << y;
            ++inside;
        }
    }
    EXPECT_GT(inside, 0);
}

TEST(SystemFontMetrics, AreThoseOfTheFontFile) {
    platform::HeadlessBackend backend;
    HWND window = CreateWindow("static", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    HDC dc = GetDC(window);
    TEXTMETRIC metrics;
    ASSERT_TRUE(GetTextMetrics(dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, 16);
    EXPECT_EQ(metrics.tmAscent, 13);
    EXPECT_EQ(metrics.tmDescent, 3);
    EXPECT_EQ(metrics.tmInternalLeading, 2);
    EXPECT_EQ(metrics.tmAveCharWidth, 8);
    EXPECT_EQ(metrics.tmMaxCharWidth, 15);
    // The advance of every character from the space on, as the font file gives them (the
    // unassigned 127..159 take the default character's).
    const int advances[224] = {
        4,  4,  7,  9,  8,  13, 11, 4,  5,  5,  6,  9,  4,  5,  4,  4,  //
        8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  5,  5,  8,  9,  8,  9,  //
        14, 10, 10, 11, 11, 9,  9,  11, 10, 4,  8,  10, 8,  13, 11, 12, //
        10, 12, 11, 10, 8,  11, 10, 14, 9,  10, 9,  5,  4,  5,  8,  8,  //
        5,  8,  9,  8,  9,  8,  4,  9,  9,  4,  4,  8,  4,  12, 9,  9,  //
        9,  9,  6,  8,  5,  9,  8,  10, 7,  8,  6,  6,  4,  6,  9,  9,  //
        9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  //
        9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  //
        4,  4,  8,  8,  8,  9,  4,  8,  5,  12, 6,  9,  9,  5,  12, 5,  //
        6,  9,  5,  5,  5,  9,  8,  4,  5,  4,  6,  9,  12, 12, 12, 9,  //
        10, 10, 10, 10, 10, 10, 15, 11, 9,  9,  9,  9,  4,  4,  4,  4,  //
        11, 11, 12, 12, 12, 12, 12, 9,  12, 11, 11, 11, 11, 10, 10, 8,  //
        8,  8,  8,  8,  8,  8,  13, 9,  8,  8,  8,  8,  4,  4,  4,  4,  //
        9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  8,  9,  8,  //
    };
    for (int c = 32; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        EXPECT_EQ(LOWORD(GetTextExtent(dc, &ch, 1)), advances[c - 32]) << "character " << c;
    }
    EXPECT_EQ(HIWORD(GetTextExtent(dc, "CI", 2)), metrics.tmHeight);
    ReleaseDC(window, dc);
}

} // namespace
