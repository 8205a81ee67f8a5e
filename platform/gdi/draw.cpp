/*
 * Rasterises into a display context's surface. Each pixel is moved by the context's origin and
 * passes its Visible test, so the clip rectangle and excluded child areas hold pixel by pixel. The
 * helpers in namespace platform take window coordinates. The gdi.h calls at the bottom resolve the
 * selected brush or pen and then hand off to FillSolid, FrameSolid or PutPixel. An unknown handle
 * draws nothing and makes those calls return FALSE or 0, except SetPixel, which still returns its
 * colour.
 */
#include "platform/gdi/draw.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/font.h"

namespace platform {

namespace {

// Turns window coordinates into surface coordinates and drops the pixel when it is outside the
// clip or inside an excluded child.
void Put(DeviceContext &c, int x, int y, COLORREF color) {
    int sx = c.originX + x, sy = c.originY + y;
    if (c.Visible(sx, sy)) c.surface->Set(sx, sy, PixelFromColor(color));
}

} // namespace

void PutPixel(HDC dc, int x, int y, COLORREF color) {
    if (DeviceContext *c = FindDeviceContext(dc)) Put(*c, x, y, color);
}

void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    DeviceContext *c = FindDeviceContext(dc);
    if (c == nullptr) return;
    // Clipping first keeps the loops inside the clip area; Visible is still needed for the
    // excluded children.
    PixelRect area = Intersect(
        {c->originX + left, c->originY + top, c->originX + right, c->originY + bottom}, c->clip);
    uint32_t pixel = PixelFromColor(color);
    for (int sy = area.top; sy < area.bottom; ++sy)
        for (int sx = area.left; sx < area.right; ++sx)
            if (c->Visible(sx, sy)) c->surface->Set(sx, sy, pixel);
}

void FrameSolid(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    // Each edge is a one-pixel FillSolid strip; for example, (0, 0, 4, 3) fills rows 0 and 2 and
    // columns 0 and 3.
    if (right <= left || bottom <= top) return;
    FillSolid(dc, left, top, right, top + 1, color);
    FillSolid(dc, left, bottom - 1, right, bottom, color);
    FillSolid(dc, left, top, left + 1, bottom, color);
    FillSolid(dc, right - 1, top, right, bottom, color);
}

void FrameDotted(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    DeviceContext *c = FindDeviceContext(dc);
    if (c == nullptr || right <= left || bottom <= top) return;
    // A pixel is drawn when its x and y offsets from (left, top) add up to an even number, so the
    // dots keep one checkerboard phase all the way round. The bottom and right edges therefore
    // scan both parities. Example: with left 0, top 0 and bottom 4, the bottom row y 3 gets x 1
    // and 3.
    for (int x = left; x < right; x += 2) {
        Put(*c, x, top, color);
        if (((x - left) + (bottom - 1 - top)) % 2 == 0) Put(*c, x, bottom - 1, color);
    }
    for (int x = left + 1; x < right; x += 2)
        if (((x - left) + (bottom - 1 - top)) % 2 == 0) Put(*c, x, bottom - 1, color);
    for (int y = top; y < bottom; y += 2) {
        Put(*c, left, y, color);
        if (((right - 1 - left) + (y - top)) % 2 == 0) Put(*c, right - 1, y, color);
    }
    for (int y = top + 1; y < bottom; y += 2)
        if (((right - 1 - left) + (y - top)) % 2 == 0) Put(*c, right - 1, y, color);
}

void DrawText8(HDC dc, int x, int y, const char *text, int count, COLORREF color) {
    DeviceContext *c = FindDeviceContext(dc);
    if (c == nullptr) return;
    const Font &font = SystemFont();
    for (int i = 0; i < count; ++i) {
        const Glyph &g = font.GlyphFor(static_cast<BYTE>(text[i]));
        // Bytes per bitmap row, rounded up: a glyph 10 pixels wide uses 2.
        int pitch = (g.width + 7) / 8;
        const BYTE *bits = font.bits + g.offset;
        // The baseline lies font.ascent below y, and the glyph's first row sits g.top rows above
        // it; with ascent 13 and top 10, drawing starts at y + 3.
        int gx = x + g.left, gy = y + font.ascent - g.top;
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                if (bits[row * pitch + col / 8] & (0x80 >> (col % 8)))
                    Put(*c, gx + col, gy + row, color);
        // Only set bits are painted, which leaves the background showing between strokes.
        x += g.advance;
    }
}

} // namespace platform

// The calls of gdi.h on top of the helpers.

using platform::DeviceContext;
using platform::FindDeviceContext;

INT16 FillRect(HDC dc, const RECT *rect, HBRUSH brush) {
    COLORREF color;
    // Returns 0 without drawing for a null rect or a brush with no colour, such as the null brush
    // or a deleted solid brush.
    if (rect == nullptr || !platform::BrushColor(brush, color)) return 0;
    platform::FillSolid(dc, rect->left, rect->top, rect->right, rect->bottom, color);
    return 1;
}

BOOL Rectangle(HDC dc, INT16 left, INT16 top, INT16 right, INT16 bottom) {
    DeviceContext *c = FindDeviceContext(dc);
    if (c == nullptr) return FALSE;
    COLORREF fill, pen;
    // With no brush selected the fill is white; the null pen leaves out the outline.
    HBRUSH brush = c->brush != 0 ? c->brush : GetStockObject(WHITE_BRUSH);
    if (platform::BrushColor(brush, fill)) platform::FillSolid(dc, left, top, right, bottom, fill);
    if (platform::PenColor(*c, pen)) platform::FrameSolid(dc, left, top, right, bottom, pen);
    return TRUE;
}

DWORD MoveTo(HDC dc, INT16 x, INT16 y) {
    DeviceContext *c = FindDeviceContext(dc);
    if (c == nullptr) return 0;
    // The old position is packed with x in the low word and y in the high word; negative values
    // keep their 16-bit two's complement bits.
    DWORD previous =
        static_cast<DWORD>(MAKELONG(static_cast<WORD>(c->penX), static_cast<WORD>(c->penY)));
    c->penX = x;
    c->penY = y;
    return previous;
}

// Bresenham's line; like the platform's, the last point is not drawn.
BOOL LineTo(HDC dc, INT16 x, INT16 y) {
    DeviceContext *c = FindDeviceContext(dc);
    if (c == nullptr) return FALSE;
    COLORREF pen;
    if (platform::PenColor(*c, pen)) {
        int x0 = c->penX, y0 = c->penY;
        // Bresenham's error-term form with dy held negative, so one pass may step both axes.
        // Example: from (0, 0) to (3, 1) gives dx 3, dy -1 and error 2, and plots (0, 0), (1, 0)
        // and (2, 1) before stopping at (3, 1).
        int dx = std::abs(x - x0), dy = -std::abs(y - y0);
        int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1, error = dx + dy;
        while (x0 != x || y0 != y) {
            platform::PutPixel(dc, x0, y0, pen);
            int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
    // The pen moves to the end point even under the null pen, so the next LineTo starts there.
    c->penX = x;
    c->penY = y;
    return TRUE;
}

COLORREF SetPixel(HDC dc, INT16 x, INT16 y, COLORREF color) {
    platform::PutPixel(dc, x, y, color);
    // The requested colour comes back whether or not the pixel was visible.
    return color;
}

COLORREF GetPixel(HDC dc, INT16 x, INT16 y) {
    DeviceContext *c = FindDeviceContext(dc);
    // 0xFFFFFFFF is returned for an unknown context and for a pixel outside the visible area.
    if (c == nullptr) return 0xFFFFFFFF;
    int sx = c->originX + x, sy = c->originY + y;
    if (!c->Visible(sx, sy)) return 0xFFFFFFFF;
    // Turns the surface's 0x00RRGGBB back into the platform's 0x00BBGGRR.
    return platform::ColorFromPixel(c->surface->At(sx, sy));
}
