// Where windows are, their size, and showing and hiding them.
#include "platform/user/window.h"

using platform::FindWindow;
using platform::Window;

namespace {

// Screen position of a window's client origin.
void ClientOrigin(HWND handle, int &x, int &y) {
    // Adds up the rect offset and client inset of the window and of each ancestor while the
    // current one is a child, ending with the top-level window: a top-level at (100,50) with inset
    // (4,20) holding a frameless child at (10,10) gives (114,80) for the child.
    x = y = 0;
    for (Window *window = FindWindow(handle); window != nullptr;
         window = window->IsChild() ? FindWindow(window->parent) : nullptr) {
        x += window->rect.left + window->clientLeft;
        y += window->rect.top + window->clientTop;
    }
}

} // namespace

BOOL MoveWindow(HWND handle, INT16 x, INT16 y, INT16 width, INT16 height, BOOL repaint) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return FALSE;
    RECT old = window->rect;
    // Both flags compare against the rect from before the move, so WM_SIZE and WM_MOVE are sent
    // only for what actually changed.
    bool resized = width != old.right - old.left || height != old.bottom - old.top;
    bool moved = x != old.left || y != old.top;
    window->rect = {x, y, static_cast<INT16>(x + width), static_cast<INT16>(y + height)};
    if (window->IsChild()) {
        // A child's client size follows the new outer size directly.
        window->clientWidth = width;
        window->clientHeight = height;
        if (repaint && window->Visible()) {
            // The old place is invalidated in the parent, so the area the child left is repainted.
            InvalidateRect(window->parent, &old, TRUE);
            platform::InvalidateTree(handle);
        }
    } else {
        platform::ResizeTopLevel(*window);
        // A new surface holds nothing yet, whatever the repaint flag says.
        if (resized) platform::InvalidateTree(handle);
    }
    if (resized)
        SendMessage(handle, WM_SIZE, 0,
                    MAKELONG(static_cast<WORD>(window->clientWidth),
                             static_cast<WORD>(window->clientHeight)));
    // IsWindow guards against a WM_SIZE handler having destroyed the window.
    if (moved && IsWindow(handle)) {
        int cx, cy;
        ClientOrigin(handle, cx, cy);
        // For a child, WM_MOVE carries its position in the parent's client area rather than the
        // screen origin of its client area.
        if (Window *w = FindWindow(handle); w != nullptr && w->IsChild()) {
            cx = w->rect.left;
            cy = w->rect.top;
        }
        SendMessage(handle, WM_MOVE, 0, MAKELONG(static_cast<WORD>(cx), static_cast<WORD>(cy)));
    }
    return TRUE;
}

BOOL ShowWindow(HWND handle, INT16 command) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return FALSE;
    // For an existing window, the result is this earlier visibility.
    bool wasVisible = window->Visible();
    bool top = !window->IsChild();
    if (command == SW_HIDE) {
        if (!wasVisible) return FALSE;
        SendMessage(handle, WM_SHOWWINDOW, FALSE, 0);
        platform::ForgetFocusOf(handle, true);
        // WM_SHOWWINDOW and the focus change run handlers that may destroy the window, so it is
        // looked up again before use.
        if ((window = FindWindow(handle)) == nullptr) return TRUE;
        window->style &= ~WS_VISIBLE;
        if (top) {
            platform::CurrentBackend().SetSurfaceState(window->surface,
                                                       platform::SurfaceState::Hidden);
            platform::Deactivate(handle);
        } else {
            // A hidden child leaves its former area in the parent to be repainted.
            InvalidateRect(window->parent, &window->rect, TRUE);
        }
        return TRUE;
    }
    // On a child window a minimize command is treated as a plain show, since only top-level
    // windows take the minimized state.
    bool minimize =
        command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE;
    if (!wasVisible) {
        SendMessage(handle, WM_SHOWWINDOW, TRUE, 0);
        if ((window = FindWindow(handle)) == nullptr) return FALSE;
    }
    window->style |= WS_VISIBLE;
    if (top && minimize) {
        window->minimized = true;
        platform::CurrentBackend().SetSurfaceState(window->surface,
                                                   platform::SurfaceState::Minimized);
        platform::ForgetFocusOf(handle, true);
        platform::Deactivate(handle);
        return wasVisible ? TRUE : FALSE;
    }
    window->minimized = false;
    // Showing or restoring marks the window and all of its descendants for painting.
    platform::InvalidateTree(handle);
    if (top) {
        window->needsPresent = true;
        platform::CurrentBackend().SetSurfaceState(window->surface, platform::SurfaceState::Shown);
        // SW_SHOWNA and SW_SHOWNOACTIVATE show without activating, and a disabled window is never
        // activated here.
        bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
        if (activate && platform::IsEffectivelyEnabled(handle))
            platform::Activate(handle, WA_ACTIVE, false);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle) {
    return platform::IsShowing(handle) ? TRUE : FALSE;
}

BOOL IsIconic(HWND handle) {
    Window *window = FindWindow(handle);
    return window != nullptr && window->minimized ? TRUE : FALSE;
}

void GetWindowRect(HWND handle, RECT *rect) {
    Window *window = FindWindow(handle);
    if (window == nullptr || rect == nullptr) return;
    *rect = window->rect;
    // A top-level rect is already in screen coordinates; a child's is relative to its parent's
    // client origin, so that origin is added.
    if (window->IsChild()) {
        int x, y;
        ClientOrigin(window->parent, x, y);
        rect->left = static_cast<INT16>(rect->left + x);
        rect->right = static_cast<INT16>(rect->right + x);
        rect->top = static_cast<INT16>(rect->top + y);
        rect->bottom = static_cast<INT16>(rect->bottom + y);
    }
}

// The client rect always starts at (0,0), so it gives only the client size.
void GetClientRect(HWND handle, RECT *rect) {
    Window *window = FindWindow(handle);
    if (window == nullptr || rect == nullptr) return;
    *rect = {0, 0, static_cast<INT16>(window->clientWidth),
             static_cast<INT16>(window->clientHeight)};
}

// The sums are cut to 16 bits, so a point far outside the screen wraps around.
void ClientToScreen(HWND handle, POINT *point) {
    if (point == nullptr) return;
    int x, y;
    ClientOrigin(handle, x, y);
    point->x = static_cast<INT16>(point->x + x);
    point->y = static_cast<INT16>(point->y + y);
}

void ScreenToClient(HWND handle, POINT *point) {
    if (point == nullptr) return;
    int x, y;
    ClientOrigin(handle, x, y);
    point->x = static_cast<INT16>(point->x - x);
    point->y = static_cast<INT16>(point->y - y);
}
