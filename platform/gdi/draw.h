// Drawing helpers of the layer, in a window's coordinates, clipped as the context says. The
// controls draw with these; the program uses the calls of gdi.h.
#pragma once

#include "platform/gdi/dc.h"

namespace platform {

bool PenColor(const DeviceContext &context, COLORREF &color);

void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF color);
void FrameSolid(HDC dc, int left, int top, int right, int bottom, COLORREF color);
void PutPixel(HDC dc, int x, int y, COLORREF color);
// Every other pixel of a rectangle's edge: the focus mark.
void FrameDotted(HDC dc, int left, int top, int right, int bottom, COLORREF color);
// Text in the system font with its cell's top-left corner at (x, y), transparent background.
void DrawText8(HDC dc, int x, int y, const char *text, int count, COLORREF color);

} // namespace platform
