// Painting: what needs painting, display contexts for a window, and handing finished pixels to
// the backend when the thread has nothing else to do.
#include <algorithm>

#include "platform/gdi/draw.h"
#include "platform/user/window.h"

namespace platform {

namespace {

// This is the bounding box of both, not their exact union: (0,0,10,10) and (20,20,30,30) give
// (0,0,30,30); an empty one yields the other.
PixelRect Union(const PixelRect &a, const PixelRect &b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Builds a context that draws into the top-level window's pixel surface; it returns 0 when the
// window or its top-level is gone or that top-level has no pixels.
HDC MakeDC(HWND handle, const PixelRect *limit) {
    Window *window = FindWindow(handle);
    Window *top = FindWindow(TopLevelOf(handle));
    if (window == nullptr || top == nullptr || !top->pixels) return 0;
    DeviceContext context;
    context.surface = top->pixels.get();
    ClientOriginInSurface(handle, context.originX, context.originY);
    context.clip = ClientAreaInSurface(handle);
    // The limit is in client coordinates, so it is shifted by the client origin: origin (4,20) and
    // limit (0,0,10,10) clip to (4,20,14,30) within the client area.
    if (limit != nullptr)
        context.clip = Intersect(context.clip,
                                 {context.originX + limit->left, context.originY + limit->top,
                                  context.originX + limit->right, context.originY + limit->bottom});
    // Children paint themselves: a parent never draws over them.
    for (HWND childHandle : window->children) {
        Window *child = FindWindow(childHandle);
        if (child == nullptr || !child->Visible()) continue;
        // A child's rect is relative to the parent's client origin, so it is shifted by the same
        // origin; only direct children are listed here.
        context.excluded.push_back(
            {context.originX + child->rect.left, context.originY + child->rect.top,
             context.originX + child->rect.right, context.originY + child->rect.bottom});
    }
    context.window = handle;
    return CreateDeviceContext(context);
}

// The frame of a dialog, drawn by the layer around the client area inside the surface.
void DrawFrame(Window &window) {
    window.frameDirty = false;
    Surface &surface = *window.pixels;
    // Paints the rings whose distance from the nearest surface border is below the left client
    // inset, using that one inset on all four sides: with inset 4, rings 0 and 3 are black and
    // rings 1 and 2 are grey.
    int inset = window.clientLeft;
    uint32_t black = 0x000000, grey = PixelFromColor(GetSysColor(COLOR_ACTIVEBORDER));
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            int edge =
                std::min(std::min(x, y), std::min(surface.width - 1 - x, surface.height - 1 - y));
            if (edge >= inset) continue;
            surface.Set(x, y, (edge == 0 || edge == inset - 1) ? black : grey);
        }
    }
    window.needsPresent = true;
}

} // namespace

void InvalidateTree(HWND handle) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return;
    // A top-level window also redraws its frame, but only when the frame lives in its surface.
    if (!window->IsChild()) window->frameDirty = window->frameInSurface;
    InvalidateRect(handle, nullptr, TRUE);
    for (HWND child : std::vector<HWND>(window->children)) InvalidateTree(child);
}

// Picks the first showing window of this queue, in AllWindows order, that waits for WM_PAINT, or
// returns 0; the dirty frames of the showing windows it passes are drawn on the way.
HWND NextWindowToPaint(ThreadQueue &queue) {
    for (HWND handle : AllWindows()) {
        Window *window = FindWindow(handle);
        if (window == nullptr || window->queue != &queue || !IsShowing(handle)) continue;
        if (window->frameDirty) DrawFrame(*window);
        if (window->needsPaint) return handle;
    }
    return 0;
}

void MarkPresent(HWND handle) {
    if (Window *top = FindWindow(TopLevelOf(handle))) top->needsPresent = true;
}

void PresentPending() {
    for (HWND handle : AllWindows()) {
        Window *window = FindWindow(handle);
        if (window == nullptr || window->IsChild() || !window->needsPresent) continue;
        // Hidden or minimized windows keep their flag and are presented once they are shown again.
        if (!window->Visible() || window->minimized) continue;
        window->needsPresent = false;
        CurrentBackend().Present(window->surface, *window->pixels);
    }
}

} // namespace platform

using platform::FindWindow;
using platform::Window;

void InvalidateRect(HWND handle, const RECT *rect, BOOL erase) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return;
    // The area is clipped to the client size in client coordinates: with a 100 by 50 client,
    // (-10,40,20,80) becomes (0,40,20,50).
    platform::PixelRect area{0, 0, window->clientWidth, window->clientHeight};
    if (rect != nullptr)
        area = platform::Intersect(area, {rect->left, rect->top, rect->right, rect->bottom});
    if (area.Empty()) return;
    // Invalid areas add up into one bounding box until BeginPaint or a whole ValidateRect clears
    // it; once set, the erase request also stays set.
    window->update = platform::Union(window->update, area);
    window->needsPaint = true;
    if (erase) window->eraseOnPaint = true;
}

void ValidateRect(HWND handle, const RECT *rect) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return;
    // Only whole validation is kept exact; a part validates nothing, so nothing is lost.
    if (rect == nullptr) {
        window->needsPaint = false;
        window->eraseOnPaint = false;
        window->update = {0, 0, 0, 0};
    }
}

// Paints at once through a direct WM_PAINT, but only if a paint is pending and the window is
// showing.
void UpdateWindow(HWND handle) {
    Window *window = FindWindow(handle);
    if (window != nullptr && window->needsPaint && platform::IsShowing(handle))
        SendMessage(handle, WM_PAINT, 0, 0);
}

HDC BeginPaint(HWND handle, PAINTSTRUCT *paint) {
    Window *window = FindWindow(handle);
    if (window == nullptr || paint == nullptr) return 0;
    // The pending state is taken and cleared before painting, so invalidations made while painting
    // schedule another WM_PAINT.
    platform::PixelRect update = window->update;
    bool erase = window->eraseOnPaint;
    window->needsPaint = false;
    window->eraseOnPaint = false;
    window->update = {0, 0, 0, 0};
    *paint = PAINTSTRUCT{};
    // The context is clipped to the update box, which is empty when nothing was pending.
    HDC dc = platform::MakeDC(handle, &update);
    paint->hdc = dc;
    paint->rcPaint = {static_cast<INT16>(update.left), static_cast<INT16>(update.top),
                      static_cast<INT16>(update.right), static_cast<INT16>(update.bottom)};
    paint->fErase = TRUE;
    // fErase stays TRUE unless an erase was requested and WM_ERASEBKGND returned nonzero, meaning
    // the handler dealt with the background.
    if (erase && dc != 0)
        paint->fErase = SendMessage(handle, WM_ERASEBKGND, dc, 0) == 0 ? TRUE : FALSE;
    platform::MarkPresent(handle);
    return dc;
}

void EndPaint(HWND handle, const PAINTSTRUCT *paint) {
    if (paint != nullptr) platform::DeleteDeviceContext(paint->hdc);
    platform::MarkPresent(handle);
}

// Unlike BeginPaint, the context covers the whole client area and leaves the update state alone.
HDC GetDC(HWND handle) {
    HDC dc = platform::MakeDC(handle, nullptr);
    if (dc != 0) platform::MarkPresent(handle);
    return dc;
}

INT16 ReleaseDC(HWND handle, HDC dc) {
    // An unknown context is left alone and gives 0, and nothing is marked for presenting.
    if (platform::FindDeviceContext(dc) == nullptr) return 0;
    platform::DeleteDeviceContext(dc);
    platform::MarkPresent(handle);
    return 1;
}
