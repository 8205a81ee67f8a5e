// Text in the system font and its metrics.
#include "platform/gdi/draw.h"
#include "platform/gdi/font.h"

using platform::DeviceContext;
using platform::FindDeviceContext;

BOOL GetTextMetrics(HDC dc, TEXTMETRIC *metrics) {
    // An unknown context or null metrics gives FALSE. Otherwise the structure is zeroed first, so
    // fields the font does not supply read 0.
    if (FindDeviceContext(dc) == nullptr || metrics == nullptr) return FALSE;
    const platform::Font &font = platform::SystemFont();
    *metrics = TEXTMETRIC{};
    metrics->tmHeight = font.height;
    metrics->tmAscent = font.ascent;
    metrics->tmDescent = font.descent;
    metrics->tmInternalLeading = font.internalLeading;
    metrics->tmExternalLeading = font.externalLeading;
    metrics->tmAveCharWidth = font.aveCharWidth;
    metrics->tmMaxCharWidth = font.maxCharWidth;
    metrics->tmWeight = font.weight;
    metrics->tmFirstChar = font.firstChar;
    metrics->tmLastChar = font.lastChar;
    metrics->tmDefaultChar = font.defaultChar;
    metrics->tmBreakChar = font.breakChar;
    metrics->tmPitchAndFamily = 0x21; // variable pitch, Swiss family
    metrics->tmCharSet = 0;           // ANSI
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    return TRUE;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, INT16 count) {
    // Returns 0 for an unknown context, null text or a negative count. A width above 65535 is cut
    // to its low 16 bits.
    if (FindDeviceContext(dc) == nullptr || text == nullptr || count < 0) return 0;
    const platform::Font &font = platform::SystemFont();
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(font.TextWidth(text, count)), static_cast<WORD>(font.height)));
}

BOOL TextOut(HDC dc, INT16 x, INT16 y, LPCSTR text, INT16 count) {
    DeviceContext *c = FindDeviceContext(dc);
    if (c == nullptr || text == nullptr || count < 0) return FALSE;
    const platform::Font &font = platform::SystemFont();
    // The background box spans the summed advances and the full cell height below y, so descenders
    // are covered too.
    if (c->backMode == OPAQUE)
        platform::FillSolid(dc, x, y, x + font.TextWidth(text, count), y + font.height,
                            c->backColor);
    // The glyphs come after the fill so that they land on top of it.
    platform::DrawText8(dc, x, y, text, count, c->textColor);
    return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContext *c = FindDeviceContext(dc);
    // Each setter returns the earlier value, or 0 for an unknown context.
    if (c == nullptr) return 0;
    COLORREF previous = c->textColor;
    c->textColor = color;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    DeviceContext *c = FindDeviceContext(dc);
    if (c == nullptr) return 0;
    COLORREF previous = c->backColor;
    c->backColor = color;
    return previous;
}

INT16 SetBkMode(HDC dc, INT16 mode) {
    DeviceContext *c = FindDeviceContext(dc);
    if (c == nullptr) return 0;
    INT16 previous = c->backMode;
    // Any mode is stored; TextOut treats every value except OPAQUE as transparent.
    c->backMode = mode;
    return previous;
}
