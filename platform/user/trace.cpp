/*
 * Writes the message trace. TraceEnabled reads the environment switch once and keeps the answer.
 * TraceDelivery and TraceReturn each print one line to standard error, indented two spaces per
 * nesting depth and built by Describe. Describe names the window by class, by control id for a
 * child, and by handle. It names the message from the general table, then from the per-class table
 * for numbers from WM_USER on, and otherwise by its hexadecimal number.
 */
#include "platform/user/trace.h"

#include <cstdio>
#include <cstdlib>

#include "platform/controls/builtin_classes.h"
#include "platform/user/window.h"

namespace platform {

bool TraceEnabled() {
    // A function-local static is initialised once, on the first call, so later changes to the
    // environment are ignored. The trace is on unless the variable is unset, empty or starts with
    // '0': "0" and "00" turn it off, while "1" or "yes" turn it on.
    static const bool enabled = [] {
        const char *value = std::getenv("QUORVANE_TRACE");
        return value != nullptr && value[0] != '\0' && value[0] != '0';
    }();
    return enabled;
}

const char *MessageName(UINT message) {
    switch (message) {
    case WM_NULL: return "WM_NULL";
    case WM_CREATE: return "WM_CREATE";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_MOVE: return "WM_MOVE";
    case WM_SIZE: return "WM_SIZE";
    case WM_ACTIVATE: return "WM_ACTIVATE";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_ENABLE: return "WM_ENABLE";
    case WM_SETTEXT: return "WM_SETTEXT";
    case WM_GETTEXT: return "WM_GETTEXT";
    case WM_GETTEXTLENGTH: return "WM_GETTEXTLENGTH";
    case WM_PAINT: return "WM_PAINT";
    case WM_CLOSE: return "WM_CLOSE";
    case WM_QUIT: return "WM_QUIT";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    case WM_SHOWWINDOW: return "WM_SHOWWINDOW";
    case WM_GETDLGCODE: return "WM_GETDLGCODE";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
    case WM_SYSKEYUP: return "WM_SYSKEYUP";
    case WM_SYSCHAR: return "WM_SYSCHAR";
    case WM_INITDIALOG: return "WM_INITDIALOG";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_SYSCOMMAND: return "WM_SYSCOMMAND";
    case WM_TIMER: return "WM_TIMER";
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_RBUTTONDBLCLK: return "WM_RBUTTONDBLCLK";
    case WM_CUT: return "WM_CUT";
    case WM_COPY: return "WM_COPY";
    case WM_PASTE: return "WM_PASTE";
    case WM_CLEAR: return "WM_CLEAR";
    // Null lets Describe fall back to the class table and then to the number.
    default: return nullptr;
    }
}

namespace {

// Messages from WM_USER on mean different things per class.
const char *ClassMessageName(const Window *window, UINT message) {
    // Numbers below WM_USER only get names from the general table, and there is nothing to look up
    // once the window is gone.
    if (window == nullptr || message < WM_USER) return nullptr;
    const std::string &name = window->windowClass->name;
    if (name == "edit") {
        switch (message) {
        case EM_GETSEL: return "EM_GETSEL";
        case EM_SETSEL: return "EM_SETSEL";
        case EM_LIMITTEXT: return "EM_LIMITTEXT";
        }
    } else if (name == "button") {
        switch (message) {
        case BM_GETCHECK: return "BM_GETCHECK";
        case BM_SETCHECK: return "BM_SETCHECK";
        case BM_GETSTATE: return "BM_GETSTATE";
        case BM_SETSTATE: return "BM_SETSTATE";
        case BM_SETSTYLE: return "BM_SETSTYLE";
        }
    } else if (message == DM_GETDEFID) {
        return "DM_GETDEFID";
    }
    return nullptr;
}

void Describe(HWND handle, UINT message, char *buffer, size_t size) {
    const Window *window = FindWindow(handle);
    const char *name = MessageName(message);
    if (name == nullptr) name = ClassMessageName(window, message);
    // Because name may point into number, number is declared here, so it stays alive through the
    // snprintf calls below.
    char number[16];
    if (name == nullptr) {
        std::snprintf(number, sizeof number, "0x%04x", message);
        name = number;
    }
    // A child shows its id as signed, so id 0xFFFF prints as #-1. For example, a button with id 3
    // and handle 0x12 gets "button #3 0x0012 BM_SETCHECK".
    if (window == nullptr)
        std::snprintf(buffer, size, "(gone) 0x%04x %s", handle, name);
    else if (window->IsChild())
        std::snprintf(buffer, size, "%s #%d 0x%04x %s", window->windowClass->name.c_str(),
                      static_cast<INT16>(window->id), handle, name);
    else
        std::snprintf(buffer, size, "%s 0x%04x %s", window->windowClass->name.c_str(), handle,
                      name);
}

} // namespace

void TraceDelivery(int depth, HWND window, UINT message, WORD wParam, LONG lParam) {
    char text[160];
    Describe(window, message, text, sizeof text);
    // The "%*s" with an empty string and width 2*depth does the indenting; depth 2 gives four
    // spaces before "> [2]". lParam is cast to DWORD so %08x prints it as unsigned.
    std::fprintf(stderr, "%*s> [%d] %s w=0x%04x l=0x%08x\n", 2 * depth, "", depth, text, wParam,
                 static_cast<DWORD>(lParam));
}

// This uses the same layout as TraceDelivery, with '<' and the procedure's result in place of the
// parameters.
void TraceReturn(int depth, HWND window, UINT message, LONG result) {
    char text[160];
    Describe(window, message, text, sizeof text);
    std::fprintf(stderr, "%*s< [%d] %s = 0x%08x\n", 2 * depth, "", depth, text,
                 static_cast<DWORD>(result));
}

} // namespace platform
