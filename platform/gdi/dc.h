// Display contexts inside the layer. The window manager makes one for a window (its origin in
// the top-level surface, the part it may draw into) and the drawing calls use it.
#pragma once

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

namespace platform {

struct PixelRect {
    int left, top, right, bottom; // right and bottom exclusive
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool Empty() const { return right <= left || bottom <= top; }
};

PixelRect Intersect(const PixelRect &a, const PixelRect &b);

struct DeviceContext {
    Surface *surface = nullptr;
    int originX = 0, originY = 0;    // surface position of the window's (0, 0)
    PixelRect clip{0, 0, 0, 0};      // in surface coordinates
    std::vector<PixelRect> excluded; // visible children, in surface coordinates
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backColor = RGB(255, 255, 255);
    INT16 backMode = OPAQUE;
    HANDLE pen = 0;   // 0: black pen
    HANDLE brush = 0; // 0: white brush
    INT16 penX = 0, penY = 0;
    HWND window = 0;

    bool Visible(int sx, int sy) const {
        if (!clip.Contains(sx, sy)) return false;
        for (const PixelRect &r : excluded)
            if (r.Contains(sx, sy)) return false;
        return true;
    }
};

HDC CreateDeviceContext(const DeviceContext &context); // 0 when the table is full
DeviceContext *FindDeviceContext(HDC dc);
void DeleteDeviceContext(HDC dc);

// Colour of a brush handle (system colour brush, stock or solid); false for the null brush.
bool BrushColor(HBRUSH brush, COLORREF &color);

} // namespace platform
