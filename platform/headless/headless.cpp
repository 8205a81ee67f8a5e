/*
 * Implements a backend that runs the window layer without a display. Input comes from a queue of
 * script steps, then from due timers, then from a pending wake. Surfaces, their pixels, titles,
 * icons and the clipboard live in memory so that tests can read them back. Construction installs
 * the backend and, when character metrics are given, a synthetic system font. The destructor
 * destroys the remaining top-level windows, empties the thread's posted queue and undoes those
 * settings. Every member shares lock_, and Wake and StartTimer notify changed_ to end a WaitEvent.
 */
#include "platform/headless/headless.h"

#include <cstdio>
#include <cstdlib>

#include "platform/user/window.h"

namespace platform {

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Options{}) {}

HeadlessBackend::HeadlessBackend(const Options &options) : options_(options) {
    // Both metrics must be positive for a synthetic font; otherwise SystemFont is left as it was.
    if (options.charWidth > 0 && options.charHeight > 0) {
        font_ = MakeSyntheticFont(options.charWidth, options.charHeight);
        SetSystemFont(&font_->font);
    }
    SetCaretBlink(options.caretBlink);
    SetBackend(this);
}

HeadlessBackend::~HeadlessBackend() {
    // Child windows are skipped; only top-level windows are destroyed here.
    for (HWND handle : AllWindows()) {
        Window *window = FindWindow(handle);
        if (window != nullptr && !window->IsChild()) DestroyWindow(handle);
    }
    ThreadQueue &queue = CurrentThreadQueue();
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        queue.posted.clear();
        // Clearing the posted messages and the quit flag keeps anything queued under this backend
        // from reaching later code on the thread.
        queue.quit = false;
    }
    SetBackend(nullptr);
    SetSystemFont(nullptr);
    SetCaretBlink(true);
}

// Window-relative positions become surface positions when the event is taken, so that a
// script can be written before the windows exist or move.
bool HeadlessBackend::Resolve(Step &step) {
    // A step with no window keeps the coordinates and surface written in it.
    if (step.window == 0) return true;
    HWND top = TopLevelOf(step.window);
    Window *topWindow = FindWindow(top);
    if (topWindow == nullptr) return false; // the window is gone: the event has no target
    step.event.surface = topWindow->surface;
    using Kind = InputEvent::Kind;
    // Only mouse events carry a position; other kinds just get the surface.
    if (step.event.kind == Kind::MouseDown || step.event.kind == Kind::MouseUp ||
        step.event.kind == Kind::MouseMove) {
        int x, y;
        // Example: a click at (5, 5) in a window whose client area starts at (20, 40) of the
        // surface is delivered at (25, 45).
        ClientOriginInSurface(step.window, x, y);
        step.event.x += x;
        step.event.y += y;
    }
    return true;
}

bool HeadlessBackend::TakeLocked(std::unique_lock<std::mutex> &lock, InputEvent &event) {
    while (!script_.empty()) {
        // The step leaves the script before it runs, so a step that fails to resolve is dropped,
        // not retried.
        Step step = std::move(script_.front());
        script_.pop_front();
        if (step.call) {
            std::deque<Step> added;
            // While the call runs, insertion_ and runner_ point at a local deque and the calling
            // thread. Whatever the deque holds afterwards goes to the front of the script, in its
            // order, ahead of the remaining steps.
            insertion_ = &added;
            runner_ = std::this_thread::get_id();
            // lock_ is not recursive, so it is released during the call; a call that reaches Wake
            // or StartTimer would otherwise block forever.
            lock.unlock();
            step.call();
            lock.lock();
            insertion_ = nullptr;
            script_.insert(script_.begin(), std::make_move_iterator(added.begin()),
                           std::make_move_iterator(added.end()));
            // The step may have posted messages or painted: the layer looks again first.
            event = InputEvent{};
            event.kind = InputEvent::Kind::Wake;
            return true;
        }
        lock.unlock();
        bool resolved = Resolve(step);
        lock.lock();
        // An unresolved step is skipped and the next one is tried.
        if (!resolved) continue;
        event = step.event;
        return true;
    }
    // Timers are checked only once the script is empty. The first due timer found fires and is
    // rescheduled one period from now, not from its due time, so a late timer does not catch up on
    // missed ticks.
    auto now = std::chrono::steady_clock::now();
    for (auto &[key, timer] : timers_) {
        if (timer.due <= now) {
            timer.due = now + std::chrono::milliseconds(timer.period);
            event = InputEvent{};
            event.kind = InputEvent::Kind::Timer;
            event.timer = key;
            return true;
        }
    }
    // A pending Wake is reported only when no script step or due timer came first.
    if (wake_) {
        wake_ = false;
        event = InputEvent{};
        event.kind = InputEvent::Kind::Wake;
        return true;
    }
    return false;
}

bool HeadlessBackend::PollEvent(InputEvent &event) {
    std::unique_lock<std::mutex> lock(lock_);
    return TakeLocked(lock, event);
}

void HeadlessBackend::WaitEvent(InputEvent &event) {
    std::unique_lock<std::mutex> lock(lock_);
    for (;;) {
        if (TakeLocked(lock, event)) return;
        // blocked_ is true only while this thread waits, and the notify tells other waiters on
        // changed_ that the wait has begun.
        blocked_ = true;
        changed_.notify_all();
        bool timedOut;
        if (timers_.empty()) {
            // Without timers, waiting longer than stallLimit with no script, wake or new timer
            // aborts the process, so a test whose script runs out fails instead of hanging.
            timedOut = !changed_.wait_for(lock, options_.stallLimit, [this] {
                return !script_.empty() || wake_ || !timers_.empty();
            });
        } else {
            // With timers, the wait ends at the earliest due time; timing out there is normal, and
            // the next pass fires that timer.
            auto due = timers_.begin()->second.due;
            for (auto &[key, timer] : timers_) due = std::min(due, timer.due);
            changed_.wait_until(lock, due, [this] { return !script_.empty() || wake_; });
            timedOut = false;
        }
        blocked_ = false;
        if (timedOut) {
            std::fprintf(stderr, "headless: waited %lld ms for input and the script is empty\n",
                         static_cast<long long>(options_.stallLimit.count()));
            std::abort();
        }
    }
}

void HeadlessBackend::Wake() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        wake_ = true;
    }
    changed_.notify_all();
}

void HeadlessBackend::StartTimer(DWORD key, UINT milliseconds) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Starting an existing key replaces its period and pushes its due time a full period out.
        timers_[key] = {milliseconds,
                        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds)};
    }
    changed_.notify_all();
}

void HeadlessBackend::StopTimer(DWORD key) {
    // No notify follows, so a WaitEvent already waiting for this timer's due time still wakes
    // then, finds nothing and waits again.
    std::lock_guard<std::mutex> guard(lock_);
    timers_.erase(key);
}

SurfaceId HeadlessBackend::CreateSurface(const SurfaceDescription &description) {
    std::lock_guard<std::mutex> guard(lock_);
    SurfaceId id = nextSurface_++;
    SurfaceRecord &record = surfaces_[id];
    record.description = description;
    // A new surface starts white at its described size.
    record.pixels.Resize(description.width, description.height, 0xFFFFFF);
    return id;
}

void HeadlessBackend::DestroySurface(SurfaceId surface) {
    std::lock_guard<std::mutex> guard(lock_);
    surfaces_.erase(surface);
    // Clearing the active id keeps it from naming a surface that no longer exists.
    if (active_ == surface) active_ = 0;
}

void HeadlessBackend::MoveSurface(SurfaceId surface, int x, int y, int width, int height) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = surfaces_.find(surface);
    if (found == surfaces_.end()) return;
    SurfaceDescription &description = found->second.description;
    description.x = x;
    description.y = y;
    // A plain move keeps the pixels; only a change of size resets them to white.
    if (description.width != width || description.height != height)
        found->second.pixels.Resize(width, height, 0xFFFFFF);
    description.width = width;
    description.height = height;
}

void HeadlessBackend::SetSurfaceState(SurfaceId surface, SurfaceState state) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = surfaces_.find(surface);
    if (found == surfaces_.end()) return;
    // Showing a hidden surface raises it in the stacking counter; showing one already shown keeps
    // its place.
    if (state == SurfaceState::Shown && found->second.state != SurfaceState::Shown)
        found->second.order = ++order_;
    found->second.state = state;
}

void HeadlessBackend::ActivateSurface(SurfaceId surface) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = surfaces_.find(surface);
    if (found == surfaces_.end()) return;
    active_ = surface;
    // Activation also raises the surface in the stacking counter.
    found->second.order = ++order_;
}

void HeadlessBackend::SetSurfaceTitle(SurfaceId surface, const std::string &title) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = surfaces_.find(surface);
    if (found != surfaces_.end()) found->second.description.title = title;
}

void HeadlessBackend::SetSurfaceIcon(SurfaceId surface, const IconImage &icon) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = surfaces_.find(surface);
    if (found != surfaces_.end()) found->second.icon = icon;
}

void HeadlessBackend::Present(SurfaceId surface, const Surface &pixels) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = surfaces_.find(surface);
    if (found == surfaces_.end()) return;
    // The whole picture is copied and each call counted, so tests can check both what was sent and
    // how often.
    found->second.pixels = pixels;
    ++found->second.presents;
}

const HeadlessBackend::SurfaceRecord *HeadlessBackend::Record(HWND topLevel) {
    // Any window's handle works, since it is mapped to its top-level window's surface.
    Window *window = FindWindow(TopLevelOf(topLevel));
    if (window == nullptr) return nullptr;
    std::lock_guard<std::mutex> guard(lock_);
    auto found = surfaces_.find(window->surface);
    return found == surfaces_.end() ? nullptr : &found->second;
}

Image HeadlessBackend::Capture(HWND topLevel) {
    Image image;
    const SurfaceRecord *record = Record(topLevel);
    // An unknown window gives a default-constructed Image.
    if (record == nullptr) return image;
    std::lock_guard<std::mutex> guard(lock_);
    image.width = record->pixels.width;
    image.height = record->pixels.height;
    image.pixels = record->pixels.pixels;
    return image;
}

std::string HeadlessBackend::Clipboard() {
    // The clipboard is only a string held in memory as UTF-8.
    std::lock_guard<std::mutex> guard(lock_);
    return clipboard_;
}

void HeadlessBackend::SetClipboard(const std::string &utf8) {
    std::lock_guard<std::mutex> guard(lock_);
    clipboard_ = utf8;
}

} // namespace platform
