// The default handling of messages that a window procedure passes on.
#include <algorithm>
#include <cstring>

#include "platform/user/window.h"

using platform::FindWindow;
using platform::Window;

// Returns 0 for an unknown handle and for any message not handled below.
LONG DefWindowProc(HWND handle, UINT message, WORD wParam, LONG lParam) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return 0;
    switch (message) {
    case WM_CLOSE: DestroyWindow(handle); return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // Nothing is drawn between the two calls; the pair alone completes the paint.
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        // A class without a background brush erases nothing, and the answer 0 reports that.
        HBRUSH brush = window->windowClass->background;
        if (brush == 0) return 0;
        RECT client;
        GetClientRect(handle, &client);
        FillRect(static_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_SETTEXT: {
        // lParam is turned back into a pointer, and a null text becomes empty. Only a top-level
        // window with a surface passes its title to the backend.
        const char *text = static_cast<const char *>(platform::ParamPointer(lParam));
        window->text = text != nullptr ? text : "";
        if (!window->IsChild() && window->surface != 0)
            platform::CurrentBackend().SetSurfaceTitle(window->surface, window->text);
        return 1;
    }
    case WM_GETTEXT: {
        char *buffer = static_cast<char *>(platform::ParamPointer(lParam));
        if (buffer == nullptr || wParam == 0) return 0;
        // Copies at most wParam-1 bytes and always adds the terminator: "Hello" with wParam 4
        // gives "Hel" and returns 3. wParam 0 writes nothing.
        size_t count = std::min<size_t>(window->text.size(), wParam - 1u);
        std::memcpy(buffer, window->text.data(), count);
        buffer[count] = '\0';
        return static_cast<LONG>(count);
    }
    // The length in bytes, without the terminator.
    case WM_GETTEXTLENGTH: return static_cast<LONG>(window->text.size());
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        // SC_CLOSE sends WM_CLOSE rather than destroying, so the window procedure can turn the
        // close down.
        case SC_CLOSE: SendMessage(handle, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(handle, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(handle, SW_RESTORE); break;
        default: break;
        }
        return 0;
    case WM_SYSKEYDOWN: {
        // Alt+F4 closes the top-level window that has a system menu.
        bool alt = (static_cast<DWORD>(lParam) & (1u << 29)) != 0;
        HWND top = platform::TopLevelOf(handle);
        Window *topWindow = FindWindow(top);
        // The close is posted to the top-level window rather than sent, so it runs after this key
        // message is finished.
        if (alt && wParam == VK_F4 && topWindow != nullptr && (topWindow->style & WS_SYSMENU))
            PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    case WM_ACTIVATE:
        // Activation gives the focus to the window itself, unless the window is minimized.
        if (wParam != WA_INACTIVE && !window->minimized) SetFocus(handle);
        return 0;
    default: return 0;
    }
}
