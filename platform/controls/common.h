// What the built-in controls share: their state, notifying the parent, their look.
#pragma once

#include "platform/controls/constants.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/font.h"
#include "platform/user/text_conversion.h"
#include "platform/user/window.h"

namespace platform {

template <typename State> State *StateOf(HWND window) {
    Window *w = FindWindow(window);
    return w != nullptr ? dynamic_cast<State *>(w->control.get()) : nullptr;
}

template <typename State> State *CreateState(HWND window) {
    Window *w = FindWindow(window);
    if (w == nullptr) return nullptr;
    w->control = std::make_unique<State>();
    return static_cast<State *>(w->control.get());
}

// WM_COMMAND to the parent: the id in the word parameter, handle and code in the long one.
inline void Notify(HWND control, WORD code) {
    Window *window = FindWindow(control);
    if (window == nullptr || !window->IsChild()) return;
    SendMessage(window->parent, WM_COMMAND, window->id, MAKELONG(control, code));
}

inline DWORD StyleOf(HWND window) {
    Window *w = FindWindow(window);
    return w != nullptr ? w->style : 0;
}

inline const std::string &TextOf(HWND window) {
    static const std::string empty;
    Window *w = FindWindow(window);
    return w != nullptr ? w->text : empty;
}

LONG EditProcedure(HWND window, UINT message, WORD wParam, LONG lParam);
LONG ButtonProcedure(HWND window, UINT message, WORD wParam, LONG lParam);
LONG StaticProcedure(HWND window, UINT message, WORD wParam, LONG lParam);

} // namespace platform
