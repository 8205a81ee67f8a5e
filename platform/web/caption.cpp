/*
 * Draws the caption bar into its own surface through a device context on it: a background in the
 * active or inactive caption colour, a black bottom line, the title centred in the system font, a
 * bevelled close box, and the icon at the left. CloseBox derives the close box from the bar's size
 * alone, so the drawing and any caller that asks for it share one rectangle. DrawIcon writes the
 * icon's pixels straight into the surface, while the other parts go through the device context.
 */
#include "platform/web/caption.h"

#include "platform/gdi/draw.h"
#include "platform/gdi/font.h"

namespace platform::web {

namespace {

constexpr int kIconSize = 16;

// The icon reduced to kIconSize pixels square on a button-coloured square, as the era's
// system-menu box: each pixel the darkest opaque one of its block, so that thin strokes stay.
void DrawIcon(HDC dc, Surface &caption, const IconImage &icon, int left, int top) {
    // The button-coloured square is painted even when the icon is too small to draw, and it
    // reaches one pixel past the icon on each side.
    FillSolid(dc, left - 1, top, left + kIconSize + 1, top + kIconSize + 1,
              GetSysColor(COLOR_BTNFACE));
    // An icon under 16 pixels in either direction leaves only the square.
    if (icon.width < kIconSize || icon.height < kIconSize) return;
    // Integer division: a 32x32 icon gives 2x2 blocks; a 40-pixel-wide icon also gives 2, and its
    // last 8 columns are never read.
    const int blockWidth = icon.width / kIconSize, blockHeight = icon.height / kIconSize;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            bool inked = false;
            uint32_t darkest = 0;
            int lightness = 0;
            for (int by = 0; by < blockHeight; ++by) {
                for (int bx = 0; bx < blockWidth; ++bx) {
                    uint32_t pixel =
                        icon.pixels[static_cast<size_t>(y * blockHeight + by) * icon.width +
                                    x * blockWidth + bx];
                    // Pixels with alpha 0 are skipped, so a block with no opaque pixel leaves the
                    // square's colour showing.
                    if ((pixel >> 24) == 0) continue;
                    // Lightness is the sum of red, green and blue, from 0 to 765; the lowest sum
                    // wins, and the first pixel wins a tie.
                    int light =
                        int((pixel >> 16) & 0xFF) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF);
                    if (!inked || light < lightness) {
                        inked = true;
                        darkest = pixel & 0xFFFFFF;
                        lightness = light;
                    }
                }
            }
            int sx = left + x, sy = top + y;
            // The pixel is set on the surface directly, bypassing the context's clip, so it is
            // checked against the surface's size here.
            if (inked && sx >= 0 && sy >= 0 && sx < caption.width && sy < caption.height)
                caption.Set(sx, sy, darkest);
        }
    }
}

// A small push button with a cross, in the bevel of the layer's buttons.
void DrawCloseBox(HDC dc, const PixelRect &box) {
    FillSolid(dc, box.left, box.top, box.right, box.bottom, GetSysColor(COLOR_BTNFACE));
    FrameSolid(dc, box.left, box.top, box.right, box.bottom, RGB(0, 0, 0));
    FillSolid(dc, box.left + 1, box.top + 1, box.right - 1, box.top + 2, RGB(255, 255, 255));
    FillSolid(dc, box.left + 1, box.top + 1, box.left + 2, box.bottom - 1, RGB(255, 255, 255));
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    FillSolid(dc, box.left + 1, box.bottom - 2, box.right - 1, box.bottom - 1, shadow);
    FillSolid(dc, box.right - 2, box.top + 1, box.right - 1, box.bottom - 1, shadow);
    // Two strokes two pixels wide, seven rows high, in the middle of the face.
    int x0 = (box.left + box.right) / 2 - 4, y0 = (box.top + box.bottom) / 2 - 3;
    // With the 16-wide box from CloseBox, x0 is 4 left of the centre; row i sets x0+i and x0+i+1
    // for one stroke and x0+6-i and x0+7-i for the other, so the strokes cross in rows 3 and 4.
    for (int i = 0; i < 7; ++i) {
        for (int x : {x0 + i, x0 + i + 1, x0 + 6 - i, x0 + 7 - i})
            PutPixel(dc, x, y0 + i, RGB(0, 0, 0));
    }
}

} // namespace

PixelRect CloseBox(int width, int height) {
    // The box is 16 pixels wide, from 19 to 3 pixels in from the right edge, and 2 pixels below
    // the top; its bottom is 3 pixels above the bar's edge, which keeps it clear of the black
    // line.
    return {width - 19, 2, width - 3, height - 3};
}

void DrawCaptionBar(Surface &caption, int width, int height, const std::string &title,
                    const IconImage &icon, bool active) {
    caption.Resize(width, height, 0);
    DeviceContext context;
    context.surface = &caption;
    context.clip = {0, 0, width, height};
    HDC dc = CreateDeviceContext(context);
    // If no context can be made, the surface stays resized and filled with 0, but nothing is drawn
    // on it.
    if (dc == 0) return;
    FillSolid(dc, 0, 0, width, height,
              GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    FillSolid(dc, 0, height - 1, width, height, RGB(0, 0, 0));
    const Font &font = SystemFont();
    int textWidth = font.TextWidth(title.data(), static_cast<int>(title.size()));
    // Centring uses height - 1 so that the title sits in the band above the black line.
    DrawText8(dc, (width - textWidth) / 2, (height - 1 - font.height) / 2, title.data(),
              static_cast<int>(title.size()),
              GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
    DrawCloseBox(dc, CloseBox(width, height));
    DrawIcon(dc, caption, icon, 2, (height - 1 - kIconSize) / 2);
    DeleteDeviceContext(dc);
}

} // namespace platform::web
