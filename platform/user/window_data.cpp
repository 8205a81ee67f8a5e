// What a window holds: its procedure, style, id, text, and the controls under it by id.
#include <algorithm>
#include <cstring>

#include "platform/controls/builtin_classes.h"
#include "platform/user/window.h"

using platform::FindWindow;
using platform::Window;

// A child answers its parent and a top-level window its owner; an unknown handle gives 0.
HWND GetParent(HWND handle) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return 0;
    return window->IsChild() ? window->parent : window->owner;
}

// Only direct children are searched, in creation order, so the first of two children with the same
// id wins. The id is compared as a WORD, so -1 matches 0xFFFF, and children that are gone are
// skipped.
HWND GetDlgItem(HWND dialog, INT16 id) {
    Window *window = FindWindow(dialog);
    if (window == nullptr) return 0;
    for (HWND child : window->children)
        if (Window *c = FindWindow(child); c != nullptr && c->id == static_cast<WORD>(id))
            return child;
    return 0;
}

INT16 GetDlgCtrlID(HWND handle) {
    Window *window = FindWindow(handle);
    // A top-level window gives 0, even though it has an id field.
    return window != nullptr && window->IsChild() ? static_cast<INT16>(window->id) : 0;
}

INT16 GetClassName(HWND handle, LPSTR buffer, INT16 size) {
    Window *window = FindWindow(handle);
    if (window == nullptr || buffer == nullptr || size <= 0) return 0;
    // At most size-1 characters are copied and a terminator is always written. For example,
    // "button" with size 4 gives "but" and returns 3.
    INT16 length = static_cast<INT16>(std::min<size_t>(window->windowClass->name.size(), size - 1));
    std::memcpy(buffer, window->windowClass->name.data(), static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

LONG GetWindowLong(HWND handle, INT16 index) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return 0;
    switch (index) {
    case GWL_WNDPROC: return static_cast<LONG>(window->procedure);
    case GWL_STYLE: return static_cast<LONG>(window->style);
    default:
        // A non-negative index reads four extra bytes at that offset in machine byte order. With 8
        // extra bytes, indexes 0 through 4 work and index 5 gives 0.
        if (index >= 0 && static_cast<size_t>(index) + 4 <= window->extraBytes.size()) {
            DWORD value;
            std::memcpy(&value, &window->extraBytes[static_cast<size_t>(index)], 4);
            return static_cast<LONG>(value);
        }
        return 0;
    }
}

LONG SetWindowLong(HWND handle, INT16 index, LONG value) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return 0;
    // The old value is read before any change and returned, including when the index is out of
    // range, where it is 0.
    LONG previous = GetWindowLong(handle, index);
    switch (index) {
    case GWL_WNDPROC:
        // Later messages go to the new procedure; an address that cannot be called is refused.
        if (!platform::IsCallableProcedure(static_cast<FARPROC>(value))) return 0;
        window->procedure = static_cast<FARPROC>(value);
        break;
    case GWL_STYLE: window->style = static_cast<DWORD>(value); break;
    default:
        // A write past the extra bytes changes nothing.
        if (index >= 0 && static_cast<size_t>(index) + 4 <= window->extraBytes.size()) {
            DWORD bits = static_cast<DWORD>(value);
            std::memcpy(&window->extraBytes[static_cast<size_t>(index)], &bits, 4);
        }
        break;
    }
    return previous;
}

WORD GetWindowWord(HWND handle, INT16 index) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return 0;
    switch (index) {
    case GWW_ID: return window->id;
    case GWW_HINSTANCE: return window->instance;
    // Follows the same rule as GetParent.
    case GWW_HWNDPARENT: return window->IsChild() ? window->parent : window->owner;
    default: return 0;
    }
}

BOOL IsWindowEnabled(HWND handle) {
    Window *window = FindWindow(handle);
    return window != nullptr && window->Enabled() ? TRUE : FALSE;
}

INT16 GetWindowText(HWND handle, LPSTR buffer, INT16 size) {
    if (buffer == nullptr || size <= 0) return 0;
    // The buffer is emptied first, so a procedure that writes nothing leaves an empty string. The
    // size goes in wParam, and ScopedPointerParam keeps the buffer reachable through the 32-bit
    // lParam while SendMessage runs.
    buffer[0] = '\0';
    platform::ScopedPointerParam param(buffer);
    return static_cast<INT16>(
        SendMessage(handle, WM_GETTEXT, static_cast<WORD>(size), param.Value()));
}

INT16 GetWindowTextLength(HWND handle) {
    return static_cast<INT16>(SendMessage(handle, WM_GETTEXTLENGTH, 0, 0));
}

void SetWindowText(HWND handle, LPCSTR text) {
    // A null text is sent as an empty string.
    platform::ScopedPointerParam param(text != nullptr ? text : "");
    SendMessage(handle, WM_SETTEXT, 0, param.Value());
}

void SetDlgItemText(HWND dialog, INT16 id, LPCSTR text) {
    SetWindowText(GetDlgItem(dialog, id), text);
}

INT16 GetDlgItemText(HWND dialog, INT16 id, LPSTR buffer, INT16 size) {
    return GetWindowText(GetDlgItem(dialog, id), buffer, size);
}

void CheckRadioButton(HWND dialog, INT16 firstId, INT16 lastId, INT16 checkId) {
    // Every id in the inclusive range that names a child is set, and only checkId gets 1. For
    // example, 101 to 103 with 102 gives 0, 1, 0, and a checkId outside the range clears them all.
    for (INT16 id = firstId; id <= lastId; ++id) {
        HWND button = GetDlgItem(dialog, id);
        if (button != 0) SendMessage(button, BM_SETCHECK, id == checkId ? 1 : 0, 0);
    }
}

void CheckDlgButton(HWND dialog, INT16 id, UINT check) {
    SendMessage(GetDlgItem(dialog, id), BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, INT16 id) {
    // Whatever the control answers to BM_GETCHECK is returned as UINT.
    return static_cast<UINT>(SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}
