// The script of a headless desktop: keys, typed text, mouse actions, desktop requests and calls,
// added by a test from any thread and consumed in order by the thread that runs the windows.
#include "platform/headless/headless.h"

#include "platform/user/window.h"

namespace platform {

void HeadlessBackend::Push(Step step) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Each step takes the next clock tick, so every step carries a distinct, increasing time;
        // Advance only widens the gap before the next one.
        step.event.time = clock_++;
        step.event.modifiers |= held_; // keys held down with KeyDown apply to all that follows
        // Only while a Call step runs on the window thread do its additions go to the insertion
        // list, which puts them ahead of the rest of the script; pushes from any other thread go
        // to the end.
        if (insertion_ != nullptr && std::this_thread::get_id() == runner_)
            insertion_->push_back(std::move(step));
        else
            script_.push_back(std::move(step));
    }
    changed_.notify_all();
}

void HeadlessBackend::KeyDown(WORD key, BYTE modifiers) {
    Step step;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // held_ is updated before the event is built, so a Shift KeyDown already carries
        // kModShift.
        if (key == VK_SHIFT) held_ |= kModShift;
        if (key == VK_CONTROL) held_ |= kModControl;
        if (key == VK_MENU) held_ |= kModAlt;
        step.event.modifiers = static_cast<BYTE>(held_ | modifiers);
    }
    step.event.kind = InputEvent::Kind::KeyDown;
    step.event.key = key;
    Push(std::move(step));
}

void HeadlessBackend::KeyUp(WORD key, BYTE modifiers) {
    Step step;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Cleared before the event is built, so a Shift KeyUp no longer carries kModShift unless
        // the modifiers argument adds it back.
        if (key == VK_SHIFT) held_ &= ~kModShift;
        if (key == VK_CONTROL) held_ &= ~kModControl;
        if (key == VK_MENU) held_ &= ~kModAlt;
        step.event.modifiers = static_cast<BYTE>(held_ | modifiers);
    }
    step.event.kind = InputEvent::Kind::KeyUp;
    step.event.key = key;
    Push(std::move(step));
}

// The two halves are separate steps with consecutive times, and the modifiers argument applies to
// both.
void HeadlessBackend::Press(WORD key, BYTE modifiers) {
    KeyDown(key, modifiers);
    KeyUp(key, modifiers);
}

// The whole text goes as one Text event, however many characters it holds; no key events are made
// for it.
void HeadlessBackend::Type(const std::string &utf8) {
    Step step;
    step.event.kind = InputEvent::Kind::Text;
    step.event.text = utf8;
    Push(std::move(step));
}

void HeadlessBackend::PushMouse(InputEvent::Kind kind, HWND window, int x, int y, BYTE button) {
    Step step;
    step.event.kind = kind;
    // Coordinates stay in the window's client space here; the window is kept beside them for the
    // conversion when the step is taken.
    step.event.button = button;
    step.event.x = x;
    step.event.y = y;
    step.window = window;
    Push(std::move(step));
}

void HeadlessBackend::MouseDown(HWND window, int x, int y, BYTE button) {
    PushMouse(InputEvent::Kind::MouseDown, window, x, y, button);
}

void HeadlessBackend::MouseUp(HWND window, int x, int y, BYTE button) {
    PushMouse(InputEvent::Kind::MouseUp, window, x, y, button);
}

void HeadlessBackend::MouseMove(HWND window, int x, int y) {
    // A move reports no button.
    PushMouse(InputEvent::Kind::MouseMove, window, x, y, 0);
}

void HeadlessBackend::Click(HWND window, int x, int y) {
    MouseDown(window, x, y);
    MouseUp(window, x, y);
}

void HeadlessBackend::ClickCenter(HWND window) {
    RECT client{0, 0, 0, 0};
    GetClientRect(window, &client);
    // Half the client size: a client rectangle of 100 by 50 is clicked at (50, 25).
    Click(window, client.right / 2, client.bottom / 2);
}

// Four steps at consecutive times, so only an Advance made in between separates the two clicks in
// time.
void HeadlessBackend::DoubleClick(HWND window, int x, int y) {
    Click(window, x, y);
    Click(window, x, y);
}

void HeadlessBackend::Activate(HWND topLevel) {
    Step step;
    step.event.kind = InputEvent::Kind::Activate;
    step.window = topLevel;
    Push(std::move(step));
}

void HeadlessBackend::Deactivate(HWND topLevel) {
    Step step;
    step.event.kind = InputEvent::Kind::Deactivate;
    step.window = topLevel;
    Push(std::move(step));
}

void HeadlessBackend::Close(HWND topLevel) {
    Step step;
    step.event.kind = InputEvent::Kind::Close;
    step.window = topLevel;
    Push(std::move(step));
}

void HeadlessBackend::Call(std::function<void()> call) {
    Step step;
    // A call step carries only the function; Push still stamps it with a time like any other step.
    step.call = std::move(call);
    Push(std::move(step));
}

void HeadlessBackend::Advance(DWORD milliseconds) {
    std::lock_guard<std::mutex> guard(lock_);
    clock_ += milliseconds;
}

size_t HeadlessBackend::PendingSteps() {
    std::lock_guard<std::mutex> guard(lock_);
    // Counts only the main script, not steps a running call has just added to the insertion list.
    return script_.size();
}

bool HeadlessBackend::WaitUntilBlocked(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> lock(lock_);
    // Returns false when the bound passes without blocked_ being set.
    return changed_.wait_for(lock, bound, [this] { return blocked_; });
}

} // namespace platform
