// System colours, stock objects and solid brushes.
#include <map>

#include "platform/gdi/dc.h"

namespace {

// The colour scheme of the era: white windows, grey buttons, navy selection and caption.
const COLORREF SystemColors[] = {
    RGB(192, 192, 192), // scroll bar
    RGB(192, 192, 192), // desktop
    RGB(0, 0, 128),     // active caption
    RGB(255, 255, 255), // inactive caption
    RGB(255, 255, 255), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(192, 192, 192), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
};
constexpr INT16 kSystemColorCount = sizeof SystemColors / sizeof SystemColors[0];

constexpr HANDLE kStockBase = 0x0F00;
constexpr HANDLE kSolidBase = 0x1000;

const COLORREF StockBrushColors[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                     RGB(64, 64, 64), RGB(0, 0, 0)};

std::map<HBRUSH, COLORREF> SolidBrushes;
HBRUSH NextSolidBrush = kSolidBase;

} // namespace

COLORREF GetSysColor(INT16 index) {
    return (index >= 0 && index < kSystemColorCount) ? SystemColors[index] : RGB(0, 0, 0);
}

HANDLE GetStockObject(INT16 object) {
    return (object >= 0 && object <= SYSTEM_FONT) ? static_cast<HANDLE>(kStockBase + object) : 0;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    // Brush handles wrap after 61,440 creations; the oldest live ones are skipped.
    for (int tries = 0; tries < 0xF000; ++tries) {
        HBRUSH handle = NextSolidBrush;
        NextSolidBrush =
            NextSolidBrush == 0xFFFF ? kSolidBase : static_cast<HBRUSH>(NextSolidBrush + 1);
        if (SolidBrushes.emplace(handle, color).second) return handle;
    }
    return 0;
}

BOOL DeleteObject(HANDLE object) {
    return SolidBrushes.erase(object) > 0 ? TRUE : FALSE;
}

HANDLE SelectObject(HDC dc, HANDLE object) {
    platform::DeviceContext *context = platform::FindDeviceContext(dc);
    if (context == nullptr) return 0;
    HANDLE previous;
    bool isPen = object == kStockBase + WHITE_PEN || object == kStockBase + BLACK_PEN ||
                 object == kStockBase + NULL_PEN;
    if (isPen) {
        previous = context->pen != 0 ? context->pen : GetStockObject(BLACK_PEN);
        context->pen = object;
    } else if (object == kStockBase + SYSTEM_FONT) {
        previous = object; // there is only the one font
    } else {
        previous = context->brush != 0 ? context->brush : GetStockObject(WHITE_BRUSH);
        context->brush = object;
    }
    return previous;
}

namespace platform {

bool BrushColor(HBRUSH brush, COLORREF &color) {
    if (brush >= 1 && brush <= kSystemColorCount) {
        color = SystemColors[brush - 1];
        return true;
    }
    if (brush >= kStockBase + WHITE_BRUSH && brush <= kStockBase + BLACK_BRUSH) {
        color = StockBrushColors[brush - kStockBase];
        return true;
    }
    auto found = SolidBrushes.find(brush);
    if (found == SolidBrushes.end()) return false;
    color = found->second;
    return true;
}

// The colour of the pen selected into a context; false for the null pen.
bool PenColor(const DeviceContext &context, COLORREF &color) {
    if (context.pen == kStockBase + NULL_PEN) return false;
    color = context.pen == kStockBase + WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return true;
}

} // namespace platform
