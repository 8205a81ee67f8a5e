// Input events of the backend turned into messages: the keyboard goes to the focus window, the
// mouse to the window under it (or the one holding the capture).
#include <cstdlib>

#include "platform/user/text_conversion.h"
#include "platform/user/window.h"

namespace platform {

namespace {

HWND Capture = 0;
BYTE KeyDown[256];

// The last button press, for telling a double click.
struct LastClick {
    HWND window = 0;
    DWORD time = 0;
    int x = 0, y = 0;
    BYTE button = 0;
} Last;
constexpr DWORD kDoubleClickTime = 500;

void SetModifiers(BYTE modifiers) {
    KeyDown[VK_SHIFT] = (modifiers & kModShift) ? 1 : 0;
    KeyDown[VK_CONTROL] = (modifiers & kModControl) ? 1 : 0;
    KeyDown[VK_MENU] = (modifiers & kModAlt) ? 1 : 0;
}

void Post(HWND window, UINT message, WORD wParam, LONG lParam, DWORD time) {
    Window *target = FindWindow(window);
    if (target == nullptr) return;
    MSG msg{window, message, wParam, lParam, time, {0, 0}};
    PostToQueue(*target->queue, msg, false);
}

// The deepest visible child of a window under a point of its client area.
HWND ChildAt(HWND parent, int &x, int &y) {
    for (;;) {
        Window *window = FindWindow(parent);
        if (window == nullptr) return parent;
        HWND found = 0;
        // Later children lie on top of earlier ones.
        for (auto it = window->children.rbegin(); it != window->children.rend(); ++it) {
            Window *child = FindWindow(*it);
            if (child == nullptr || !child->Visible()) continue;
            if (x >= child->rect.left && x < child->rect.right && y >= child->rect.top &&
                y < child->rect.bottom) {
                found = *it;
                x -= child->rect.left + child->clientLeft;
                y -= child->rect.top + child->clientTop;
                break;
            }
        }
        if (found == 0) return parent;
        parent = found;
    }
}

void KeyEvent(const InputEvent &event, bool down) {
    SetModifiers(event.modifiers);
    WORD key = event.key;
    bool wasDown = KeyDown[key & 0xFF] != 0;
    KeyDown[key & 0xFF] = down ? 1 : 0;
    HWND target = GetFocus();
    bool alt = (event.modifiers & kModAlt) != 0;
    if (target == 0) target = GetActiveWindow();
    if (target == 0 || !IsEffectivelyEnabled(target)) return;
    // With Alt held, or with no focus window, keys arrive as system keys.
    bool system = alt || GetFocus() == 0;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    DWORD flags = 1;                // repeat count
    if (alt) flags |= 1u << 29;     // context: Alt held
    if (wasDown) flags |= 1u << 30; // the key was down before
    if (!down) flags |= 3u << 30;   // released
    Post(target, message, key, static_cast<LONG>(flags), event.time);
}

// Typed UTF-8 to the 8-bit character set of the texts: U+0000..U+00FF keep their code, anything
// else becomes '?', so that no typed character silently vanishes.
void TextEvent(const InputEvent &event) {
    HWND target = GetFocus();
    if (target == 0) target = GetActiveWindow();
    if (target == 0 || !IsEffectivelyEnabled(target)) return;
    for (char c : TextFromUtf8(event.text)) {
        BYTE character = static_cast<BYTE>(c);
        if (character < 0x20 || character == 0x7F) continue; // control keys come as keys
        Post(target, WM_CHAR, character, 1, event.time);
    }
}

void MouseEvent(const InputEvent &event) {
    SetModifiers(event.modifiers);
    Window *top = FindBySurface(event.surface);
    if (top == nullptr) return;
    HWND topHandle = top->handle;
    bool down = event.kind == InputEvent::Kind::MouseDown;
    bool up = event.kind == InputEvent::Kind::MouseUp;
    if (down || up) KeyDown[event.button == 2 ? VK_RBUTTON : VK_LBUTTON] = down ? 1 : 0;
    HWND target;
    int x = event.x - top->surfaceClientX, y = event.y - top->surfaceClientY;
    if (Capture != 0 && FindWindow(Capture) != nullptr) {
        target = Capture;
        int ox, oy;
        ClientOriginInSurface(Capture, ox, oy);
        x = event.x - ox;
        y = event.y - oy;
    } else {
        // A disabled window takes no input; the dialog it waits for has it.
        if (!IsEffectivelyEnabled(topHandle)) return;
        if (down && GetActiveWindow() != topHandle) {
            Activate(topHandle, WA_CLICKACTIVE, false);
            if (FindWindow(topHandle) == nullptr) return;
        }
        target = ChildAt(topHandle, x, y);
        if (!IsEffectivelyEnabled(target)) return;
    }
    WORD keys = 0;
    if (KeyDown[VK_LBUTTON]) keys |= MK_LBUTTON;
    if (KeyDown[VK_RBUTTON]) keys |= MK_RBUTTON;
    if (KeyDown[VK_SHIFT]) keys |= MK_SHIFT;
    if (KeyDown[VK_CONTROL]) keys |= MK_CONTROL;
    LONG where = MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
    bool right = event.button == 2;
    UINT message = WM_MOUSEMOVE;
    if (down) {
        message = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        Window *window = FindWindow(target);
        bool wantsDouble = window != nullptr && (window->windowClass->style & CS_DBLCLKS) != 0;
        bool quick = Last.window == target && Last.button == event.button &&
                     event.time - Last.time <= kDoubleClickTime &&
                     std::abs(x - Last.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                     std::abs(y - Last.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
        if (quick && wantsDouble) {
            message = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
            Last.window = 0; // a third click starts over
        } else {
            Last = {target, event.time, x, y, event.button};
        }
    } else if (up) {
        message = right ? WM_RBUTTONUP : WM_LBUTTONUP;
    }
    Post(target, message, keys, where, event.time);
}

} // namespace

void HandleInputEvent(const InputEvent &event) {
    using Kind = InputEvent::Kind;
    Window *top = FindBySurface(event.surface);
    HWND topHandle = top != nullptr ? top->handle : 0;
    switch (event.kind) {
    case Kind::KeyDown: KeyEvent(event, true); break;
    case Kind::KeyUp: KeyEvent(event, false); break;
    case Kind::Text: TextEvent(event); break;
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove: MouseEvent(event); break;
    case Kind::Activate:
        if (top == nullptr) break;
        if (!IsEffectivelyEnabled(topHandle)) {
            // The desktop activated a window that waits for its dialog: the dialog gets it.
            for (HWND other : AllWindows()) {
                Window *owned = FindWindow(other);
                if (owned != nullptr && !owned->IsChild() && owned->owner == topHandle &&
                    IsShowing(other) && IsEffectivelyEnabled(other)) {
                    Activate(other, WA_ACTIVE, false);
                    break;
                }
            }
        } else {
            Activate(topHandle, WA_ACTIVE, true);
        }
        break;
    case Kind::Deactivate:
        if (top != nullptr) DesktopDeactivated(topHandle);
        break;
    case Kind::Close:
        if (top != nullptr && IsEffectivelyEnabled(topHandle) && (top->style & WS_SYSMENU))
            Post(topHandle, WM_SYSCOMMAND, SC_CLOSE, 0, event.time);
        break;
    case Kind::Expose:
        if (top != nullptr) MarkPresent(topHandle);
        break;
    case Kind::Minimized:
        if (top != nullptr && !top->minimized) ShowWindow(topHandle, SW_SHOWMINNOACTIVE);
        break;
    case Kind::Restored:
        if (top != nullptr && top->minimized) ShowWindow(topHandle, SW_RESTORE);
        break;
    case Kind::Timer: HandleTimerEvent(event.timer); break;
    case Kind::None:
    case Kind::Wake: break;
    }
}

void ForgetWindowInput(HWND handle) {
    if (Capture == handle) Capture = 0;
    if (Last.window == handle) Last.window = 0;
}

} // namespace platform

HWND SetCapture(HWND window) {
    HWND old = platform::Capture;
    if (platform::FindWindow(window) != nullptr) platform::Capture = window;
    return old;
}

void ReleaseCapture() {
    platform::Capture = 0;
}

HWND GetCapture() {
    return platform::Capture;
}

INT16 GetKeyState(INT16 virtualKey) {
    return platform::KeyDown[virtualKey & 0xFF] ? static_cast<INT16>(0x8000) : 0;
}
