// Desktop events as the layer's input events, timers, waking, and the clipboard.

#include "platform/sdl/desktop.h"
#include "platform/sdl/keys.h"

namespace platform::sdl {

namespace {

using Clock = std::chrono::steady_clock;

// Desktop pixels to surface pixels, rounding towards minus infinity so that a captured mouse
// just left of or above the window stays outside it.
int Unscale(int value, int scale) {
    return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
}

} // namespace

bool SdlBackend::Translate(const SDL_Event &from, InputEvent &to) {
    to = InputEvent{};
    to.time = from.common.timestamp;
    if (from.type == wakeEventType_) {
        wakePending_ = false;
        to.kind = InputEvent::Kind::Wake;
        return true;
    }
    switch (from.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(from.key, to);
    case SDL_TEXTINPUT: return TranslateText(from.text, to);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: return TranslateMouse(from, to);
    case SDL_WINDOWEVENT: return TranslateWindowEvent(from.window, to);
    default: return false;
    }
}

bool SdlBackend::TranslateKey(const SDL_KeyboardEvent &from, InputEvent &to) {
    to.kind = from.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    to.key = VirtualKeyOf(from.keysym.sym, from.keysym.scancode);
    to.modifiers = ModifiersOf(from.keysym.mod);
    to.surface = SurfaceOf(from.windowID);
    return to.key != 0;
}

bool SdlBackend::TranslateText(const SDL_TextInputEvent &from, InputEvent &to) {
    // Alt with a letter is a command, not typing (AltGr, which types, is not Alt here).
    SDL_Keymod held = SDL_GetModState();
    if ((held & KMOD_ALT) && !(held & KMOD_CTRL)) return false;
    to.kind = InputEvent::Kind::Text;
    to.text = from.text;
    to.modifiers = ModifiersOf(held);
    to.surface = SurfaceOf(from.windowID);
    return !to.text.empty();
}

bool SdlBackend::TranslateMouse(const SDL_Event &from, InputEvent &to) {
    using Kind = InputEvent::Kind;
    if (from.type == SDL_MOUSEMOTION) {
        to.kind = Kind::MouseMove;
        to.x = Unscale(from.motion.x, scale_);
        to.y = Unscale(from.motion.y, scale_);
        to.surface = SurfaceOf(from.motion.windowID);
    } else {
        if (from.button.button != SDL_BUTTON_LEFT && from.button.button != SDL_BUTTON_RIGHT)
            return false;
        to.kind = from.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
        to.button = from.button.button == SDL_BUTTON_LEFT ? 1 : 2;
        to.x = Unscale(from.button.x, scale_);
        to.y = Unscale(from.button.y, scale_);
        to.surface = SurfaceOf(from.button.windowID);
    }
    to.modifiers = ModifiersOf(SDL_GetModState());
    return to.surface != 0;
}

bool SdlBackend::TranslateWindowEvent(const SDL_WindowEvent &from, InputEvent &to) {
    using Kind = InputEvent::Kind;
    to.surface = SurfaceOf(from.windowID);
    if (to.surface == 0) return false;
    switch (from.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: to.kind = Kind::Activate; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: to.kind = Kind::Deactivate; return true;
    case SDL_WINDOWEVENT_CLOSE: to.kind = Kind::Close; return true;
    case SDL_WINDOWEVENT_EXPOSED:
        windows_[to.surface].presented.clear(); // the desktop lost some of the pixels
        to.kind = Kind::Expose;
        return true;
    case SDL_WINDOWEVENT_MINIMIZED:
        windows_[to.surface].state = SurfaceState::Minimized;
        to.kind = Kind::Minimized;
        return true;
    case SDL_WINDOWEVENT_RESTORED:
        if (windows_[to.surface].state != SurfaceState::Minimized) return false;
        windows_[to.surface].state = SurfaceState::Shown;
        to.kind = Kind::Restored;
        return true;
    default: return false;
    }
}

bool SdlBackend::TakeDueTimer(InputEvent &event) {
    auto now = Clock::now();
    for (auto &[key, timer] : timers_) {
        if (timer.due > now) continue;
        // A timer that fell behind fires once and starts its period anew.
        timer.due = now + timer.period;
        event = InputEvent{};
        event.kind = InputEvent::Kind::Timer;
        event.timer = key;
        event.time = SDL_GetTicks();
        return true;
    }
    return false;
}

// -1 when no timer runs.
int SdlBackend::MillisecondsToNextTimer() const {
    if (timers_.empty()) return -1;
    auto due = timers_.begin()->second.due;
    for (auto &[key, timer] : timers_) due = std::min(due, timer.due);
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
    return wait < 1 ? 1 : static_cast<int>(std::min<long long>(wait, 1 << 30));
}

bool SdlBackend::PollEvent(InputEvent &event) {
    SDL_Event received;
    while (SDL_PollEvent(&received))
        if (Translate(received, event)) return true;
    return TakeDueTimer(event);
}

// SDL waits in poll() on the display connection, with the timeout of the next timer; Wake
// and the desktop end the wait.
void SdlBackend::WaitEvent(InputEvent &event) {
    for (;;) {
        if (PollEvent(event)) return;
        SDL_Event received;
        if (SDL_WaitEventTimeout(&received, MillisecondsToNextTimer()) &&
            Translate(received, event))
            return;
    }
}

void SdlBackend::Wake() {
    // One pending wake is enough to end a wait.
    if (wakePending_.exchange(true)) return;
    SDL_Event wake{};
    wake.type = wakeEventType_;
    if (SDL_PushEvent(&wake) != 1) wakePending_ = false;
}

void SdlBackend::StartTimer(DWORD key, UINT milliseconds) {
    auto period = std::chrono::milliseconds(milliseconds < 1 ? 1 : milliseconds);
    timers_[key] = {period, Clock::now() + period};
}

void SdlBackend::StopTimer(DWORD key) {
    timers_.erase(key);
}

std::string SdlBackend::ClipboardText() {
    char *text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    std::string copy = text;
    SDL_free(text);
    return copy;
}

void SdlBackend::SetClipboardText(const std::string &text) {
    SDL_SetClipboardText(text.c_str());
}

} // namespace platform::sdl
