// Installing the web backend, and the page's events (Emscripten's HTML5 API) as the layer's
// input events.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <deque>
#include <memory>
#include <string>

#include "platform/sdl/scale.h"
#include "platform/user/window.h"
#include "platform/web/keys.h"
#include "platform/web/page.h"
#include "platform/web/web.h"
#include "platform/web/web_backend.h"

namespace platform::web {

namespace {

std::unique_ptr<WebBackend> Installed;
// A paste key waits for the browser's paste event, which brings the clipboard's text.
std::deque<InputEvent> HeldForPaste;

DWORD Now() {
    return static_cast<DWORD>(emscripten_get_now());
}

BYTE ModifiersOf(bool shift, bool ctrl, bool alt) {
    return static_cast<BYTE>((shift ? kModShift : 0) | (ctrl ? kModControl : 0) |
                             (alt ? kModAlt : 0));
}

bool IsPasteKey(WORD key, BYTE modifiers) {
    return (key == 'V' && modifiers == kModControl) || (key == VK_INSERT && modifiers == kModShift);
}

bool IsCopyOrCutKey(WORD key, BYTE modifiers) {
    return ((key == 'C' || key == 'X') && modifiers == kModControl) ||
           (key == VK_INSERT && modifiers == kModControl) ||
           (key == VK_DELETE && modifiers == kModShift);
}

// Keys whose browser action stays: the clipboard's (the copy, cut and paste events come from
// it), the function keys and the browser's Ctrl shortcuts. Every other key is the program's.
bool LeaveToBrowser(WORD key, BYTE modifiers, bool meta) {
    if (meta || IsPasteKey(key, modifiers) || IsCopyOrCutKey(key, modifiers)) return true;
    if (key >= VK_F1 && key < VK_F1 + 12) return true;
    return (modifiers & kModControl) && key >= 'A' && key <= 'Z' && key != 'A';
}

void ReleaseHeld() {
    while (!HeldForPaste.empty()) {
        Installed->Push(HeldForPaste.front());
        HeldForPaste.pop_front();
    }
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent *e, void *) {
    if (!Installed) return false;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    InputEvent event;
    event.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    event.key = VirtualKeyOf(e->key, e->code);
    event.modifiers = ModifiersOf(e->shiftKey, e->ctrlKey, e->altKey);
    event.time = Now();
    ReleaseHeld(); // a paste that brought no paste event
    if (event.key != 0) {
        if (down && IsPasteKey(event.key, event.modifiers))
            HeldForPaste.push_back(event);
        else
            Installed->Push(event);
    }
    if (down) {
        std::string text = TypedText(e->key, e->ctrlKey, e->altKey, e->metaKey);
        if (!text.empty()) {
            InputEvent typed;
            typed.kind = InputEvent::Kind::Text;
            typed.text = std::move(text);
            typed.modifiers = event.modifiers;
            typed.time = event.time;
            Installed->Push(typed);
        }
    }
    return !LeaveToBrowser(event.key, event.modifiers, e->metaKey);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent *e, void *) {
    if (!Installed) return false;
    using Kind = InputEvent::Kind;
    Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::MouseDown
                : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::MouseUp
                                                   : Kind::MouseMove;
    BYTE button = 0;
    if (kind != Kind::MouseMove) {
        if (e->button != 0 && e->button != 2) return false; // the middle button is not used
        button = e->button == 0 ? 1 : 2;
    }
    bool reached =
        Installed->Mouse(kind, static_cast<int>(e->clientX), static_cast<int>(e->clientY), button,
                         ModifiersOf(e->shiftKey, e->ctrlKey, e->altKey), Now());
    // On a window the press selects nothing on the page and keeps the keyboard where it is.
    return reached && kind == Kind::MouseDown;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent *, void *) {
    if (!Installed) return false;
    Installed->PageFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return false;
}

// 1 to 4 from ?scale= of the page's address, else the display's device pixels per CSS pixel,
// rounded as the desktop rounds its DPI (halfway goes up).
int ScaleOfPage() {
    char setting[16];
    bool given = web_query_setting("scale", setting, sizeof setting) != 0;
    sdl::ScaleChoice choice = sdl::ChooseScale(
        {given ? setting : nullptr, 0, nullptr, nullptr, emscripten_get_device_pixel_ratio() * 96});
    if (!choice.warning.empty()) web_warn(("quorvane: " + choice.warning).c_str());
    return choice.scale;
}

} // namespace

void Install() {
    if (Installed) return;
    char steady[4];
    if (web_query_setting("steady-caret", steady, sizeof steady) && std::string(steady) == "1")
        SetCaretBlink(false);
    Installed = std::make_unique<WebBackend>(ScaleOfPage());
    SetBackend(Installed.get());
    const char *page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(page, nullptr, true, OnKey);
    emscripten_set_keyup_callback(page, nullptr, true, OnKey);
    emscripten_set_mousedown_callback(page, nullptr, true, OnMouse);
    emscripten_set_mouseup_callback(page, nullptr, true, OnMouse);
    emscripten_set_mousemove_callback(page, nullptr, true, OnMouse);
    emscripten_set_focus_callback(page, nullptr, true, OnFocus);
    emscripten_set_blur_callback(page, nullptr, true, OnFocus);
}

void Ended(int exitCode) {
    emscripten_html5_remove_all_event_listeners();
    HeldForPaste.clear();
    SetBackend(nullptr);
    Installed.reset();
    web_program_ended(exitCode);
}

} // namespace platform::web

// The page's paste event: the text pasted, then the paste key that waited for it.
extern "C" EMSCRIPTEN_KEEPALIVE void web_paste(const char *text) {
    using platform::web::Installed;
    if (!Installed) return;
    Installed->Pasted(text);
    platform::web::ReleaseHeld();
}
