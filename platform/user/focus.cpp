// The input focus, the active top-level window, and enabling and disabling windows.
#include "platform/user/window.h"

namespace platform {

namespace {
HWND Focus = 0;
HWND Active = 0;
} // namespace

void Activate(HWND handle, WORD how, bool fromDesktop) {
    if (handle == Active || FindWindow(handle) == nullptr) return;
    HWND old = Active;
    Active = handle;
    if (old != 0 && FindWindow(old) != nullptr)
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(handle, 0));
    Window *window = FindWindow(handle);
    if (window == nullptr || Active != handle) return;
    if (!fromDesktop) CurrentBackend().ActivateSurface(window->surface);
    // The default handling of WM_ACTIVATE gives the window the focus.
    SendMessage(handle, WM_ACTIVATE, how, MAKELONG(old, window->minimized ? 1 : 0));
}

// A window that stops being active (hidden, minimized, destroyed) hands the activation back to
// its owner when the owner can take it.
void Deactivate(HWND handle) {
    if (Active != handle) return;
    Active = 0;
    Window *window = FindWindow(handle);
    if (window == nullptr) return;
    SendMessage(handle, WM_ACTIVATE, WA_INACTIVE, 0);
    window = FindWindow(handle);
    if (window == nullptr || Active != 0) return;
    HWND owner = window->owner;
    if (owner != 0 && IsShowing(owner) && IsEffectivelyEnabled(owner))
        Activate(owner, WA_ACTIVE, false);
}

void ForgetFocusOf(HWND handle, bool sendMessages) {
    if (Focus == 0 || !IsDescendant(handle, Focus)) return;
    if (sendMessages)
        SetFocus(0);
    else
        Focus = 0;
}

// The desktop took the keyboard away from the application.
void DesktopDeactivated(HWND handle) {
    if (Active != handle) return;
    Active = 0;
    SendMessage(handle, WM_ACTIVATE, WA_INACTIVE, 0);
    if (Active == 0) SetFocus(0);
}

} // namespace platform

HWND SetFocus(HWND handle) {
    using namespace platform;
    if (handle == Focus) return Focus; // nothing is sent
    if (handle != 0 && (FindWindow(handle) == nullptr || !IsEffectivelyEnabled(handle))) return 0;
    HWND old = Focus;
    Focus = handle;
    if (old != 0 && FindWindow(old) != nullptr) SendMessage(old, WM_KILLFOCUS, handle, 0);
    // A WM_KILLFOCUS handler may have moved the focus elsewhere; then that move stands.
    if (handle != 0 && Focus == handle && FindWindow(handle) != nullptr)
        SendMessage(handle, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus() {
    return platform::Focus;
}

HWND SetActiveWindow(HWND handle) {
    HWND old = platform::Active;
    platform::Window *window = platform::FindWindow(handle);
    if (window == nullptr || window->IsChild() || !platform::IsEffectivelyEnabled(handle)) return 0;
    platform::Activate(handle, WA_ACTIVE, false);
    return old;
}

HWND GetActiveWindow() {
    return platform::Active;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
    platform::Window *window = platform::FindWindow(handle);
    if (window == nullptr) return FALSE;
    bool wasDisabled = !window->Enabled();
    if (enable == wasDisabled) {
        if (enable) {
            window->style &= ~WS_DISABLED;
        } else {
            window->style |= WS_DISABLED;
            // A disabled window and its children keep neither the focus nor the mouse.
            platform::ForgetFocusOf(handle, true);
            if (GetCapture() != 0 && platform::IsDescendant(handle, GetCapture())) ReleaseCapture();
        }
        SendMessage(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}
