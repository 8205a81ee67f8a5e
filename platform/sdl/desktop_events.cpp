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
    using Kind = InputEvent::Kind;
    to = InputEvent{};
    to.time = from.common.timestamp;
    if (from.type == wakeEventType_) {
        wakePending_ = false;
        to.kind = Kind::Wake;
        return true;
    }
    switch (from.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        to.kind = from.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
        to.key = VirtualKeyOf(from.key.keysym.sym, from.key.keysym.scancode);
        to.modifiers = ModifiersOf(from.key.keysym.mod);
        to.surface = SurfaceOf(from.key.windowID);
        return to.key != 0;
    case SDL_TEXTINPUT: {
        // Alt with a letter is a command, not typing (AltGr, which types, is not Alt here).
        SDL_Keymod held = SDL_GetModState();
        if ((held & KMOD_ALT) && !(held & KMOD_CTRL)) return false;
        to.kind = Kind::Text;
        to.text = from.text.text;
        to.modifiers = ModifiersOf(held);
        to.surface = SurfaceOf(from.text.windowID);
        return !to.text.empty();
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (from.button.button != SDL_BUTTON_LEFT && from.button.button != SDL_BUTTON_RIGHT)
            return false;
        to.kind = from.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
        to.button = from.button.button == SDL_BUTTON_LEFT ? 1 : 2;
        to.x = Unscale(from.button.x, scale_);
        to.y = Unscale(from.button.y, scale_);
        to.modifiers = ModifiersOf(SDL_GetModState());
        to.surface = SurfaceOf(from.button.windowID);
        return to.surface != 0;
    case SDL_MOUSEMOTION:
        to.kind = Kind::MouseMove;
        to.x = Unscale(from.motion.x, scale_);
        to.y = Unscale(from.motion.y, scale_);
        to.modifiers = ModifiersOf(SDL_GetModState());
        to.surface = SurfaceOf(from.motion.windowID);
        return to.surface != 0;
    case SDL_WINDOWEVENT:
        to.surface = SurfaceOf(from.window.windowID);
        if (to.surface == 0) return false;
        switch (from.window.event) {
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
