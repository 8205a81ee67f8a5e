// Drawing services in the shape the program calls them: display contexts, text metrics of the
// system font, text, rectangles and lines.
#pragma once

#include "platform/kernel/types.h"

// GetTextMetrics fills this from the system font; the italic, underline, strike-out and overhang
// fields stay zero.
struct TEXTMETRIC {
    INT16 tmHeight;
    INT16 tmAscent;
    INT16 tmDescent;
    INT16 tmInternalLeading;
    INT16 tmExternalLeading;
    INT16 tmAveCharWidth;
    INT16 tmMaxCharWidth;
    INT16 tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    INT16 tmOverhang;
    INT16 tmDigitizedAspectX;
    INT16 tmDigitizedAspectY;
};

// Background modes.
inline constexpr INT16 TRANSPARENT = 1;
// SetBkMode stores any value, but only OPAQUE makes TextOut fill behind the text.
inline constexpr INT16 OPAQUE = 2;

// Stock objects.
inline constexpr INT16 WHITE_BRUSH = 0;
inline constexpr INT16 LTGRAY_BRUSH = 1;
inline constexpr INT16 GRAY_BRUSH = 2;
inline constexpr INT16 DKGRAY_BRUSH = 3;
inline constexpr INT16 BLACK_BRUSH = 4;
// GetStockObject adds these indices to one shared base. Indices 0 to 4 pick the stock brush
// colours in order, and the null brush has no colour.
inline constexpr INT16 NULL_BRUSH = 5;
// SelectObject treats only these three as pens; any other handle except the font is stored as the
// brush.
inline constexpr INT16 WHITE_PEN = 6;
inline constexpr INT16 BLACK_PEN = 7;
inline constexpr INT16 NULL_PEN = 8;
// GetStockObject accepts indices 0 up to this one and returns 0 outside that range; selecting the
// font changes nothing.
inline constexpr INT16 SYSTEM_FONT = 13;

// System colour indices; a brush value of index + 1 stands for that colour.
inline constexpr INT16 COLOR_SCROLLBAR = 0;
inline constexpr INT16 COLOR_BACKGROUND = 1;
inline constexpr INT16 COLOR_ACTIVECAPTION = 2;
inline constexpr INT16 COLOR_INACTIVECAPTION = 3;
inline constexpr INT16 COLOR_MENU = 4;
inline constexpr INT16 COLOR_WINDOW = 5;
inline constexpr INT16 COLOR_WINDOWFRAME = 6;
inline constexpr INT16 COLOR_MENUTEXT = 7;
inline constexpr INT16 COLOR_WINDOWTEXT = 8;
inline constexpr INT16 COLOR_CAPTIONTEXT = 9;
inline constexpr INT16 COLOR_ACTIVEBORDER = 10;
inline constexpr INT16 COLOR_INACTIVEBORDER = 11;
inline constexpr INT16 COLOR_APPWORKSPACE = 12;
inline constexpr INT16 COLOR_HIGHLIGHT = 13;
inline constexpr INT16 COLOR_HIGHLIGHTTEXT = 14;
// Example: a brush value of 16, COLOR_BTNFACE + 1, fills with the button-face grey.
inline constexpr INT16 COLOR_BTNFACE = 15;
inline constexpr INT16 COLOR_BTNSHADOW = 16;
inline constexpr INT16 COLOR_GRAYTEXT = 17;
// GetSysColor returns black for any index below 0 or past this one.
inline constexpr INT16 COLOR_BTNTEXT = 18;

COLORREF GetSysColor(INT16 index);

BOOL GetTextMetrics(HDC dc, TEXTMETRIC *metrics);
// Width is the sum of glyph advances and height the cell height, so width 40 and height 16 return
// 0x00100028.
DWORD GetTextExtent(HDC dc, LPCSTR text, INT16 count); // width low word, height high word
BOOL TextOut(HDC dc, INT16 x, INT16 y, LPCSTR text, INT16 count);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
INT16 SetBkMode(HDC dc, INT16 mode);

HANDLE GetStockObject(INT16 object);
HBRUSH CreateSolidBrush(COLORREF color);
BOOL DeleteObject(HANDLE object);
// When nothing has been selected yet, the previous object reported is the black pen or the white
// brush.
HANDLE SelectObject(HDC dc, HANDLE object); // pens and brushes; returns the previous one

INT16 FillRect(HDC dc, const RECT *rect, HBRUSH brush);
BOOL Rectangle(HDC dc, INT16 left, INT16 top, INT16 right, INT16 bottom);
DWORD MoveTo(HDC dc, INT16 x, INT16 y);
// Draws from the current position up to, but not including, (x, y), then moves there.
BOOL LineTo(HDC dc, INT16 x, INT16 y);
COLORREF SetPixel(HDC dc, INT16 x, INT16 y, COLORREF color);
COLORREF GetPixel(HDC dc, INT16 x, INT16 y);
