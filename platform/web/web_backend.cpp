// Surfaces as canvases on the page: creating, placing, stacking and presenting them; timers,
// the wait, and the clipboard.
#include "platform/web/web_backend.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/user/text_conversion.h"
#include "platform/web/caption.h"
#include "platform/web/page.h"

namespace platform::web {

WebBackend::WebBackend(int scale) : scale_(scale) {}

WebBackend::~WebBackend() {
    for (auto &[id, window] : windows_) web_destroy_window(id);
}

int WebBackend::ScreenWidth() {
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#desktop", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS)
        return 640;
    return static_cast<int>(width * emscripten_get_device_pixel_ratio()) / scale_;
}

int WebBackend::ScreenHeight() {
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#desktop", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS)
        return 480;
    return static_cast<int>(height * emscripten_get_device_pixel_ratio()) / scale_;
}

WebBackend::PageWindow *WebBackend::Find(SurfaceId surface) {
    auto found = windows_.find(surface);
    return found == windows_.end() ? nullptr : &found->second;
}

// A popup keeps its place relative to its owner as the owner really is, which the person may
// have moved.
void WebBackend::Place(SurfaceId id, const PageWindow &window) {
    const SurfaceDescription &d = window.description;
    int caption = d.kind == SurfaceKind::Captioned ? d.captionHeight : 0;
    int x = d.x + window.movedX, y = d.y + window.movedY;
    if (const PageWindow *owner = Find(d.owner)) {
        x += owner->movedX;
        y += owner->movedY;
    }
    web_place_window(id, x * scale_, (y - caption) * scale_, std::max(0, d.width) * scale_,
                     std::max(0, d.height) * scale_, caption * scale_, scale_);
}

// Windows shown or activated later lie above; a popup above its owner, as it was shown after.
void WebBackend::Stack(SurfaceId id, PageWindow &window) {
    web_show_window(id, window.state == SurfaceState::Shown ? 1 : 0, ++stacking_);
}

SurfaceId WebBackend::CreateSurface(const SurfaceDescription &description) {
    SurfaceId id = nextSurface_++;
    PageWindow &window = windows_[id];
    window.description = description;
    bool captioned = description.kind == SurfaceKind::Captioned && description.captionHeight > 0;
    web_create_window(id, captioned ? 1 : 0, Utf8FromText(description.title).c_str());
    Place(id, window);
    return id;
}

void WebBackend::DestroySurface(SurfaceId surface) {
    if (windows_.erase(surface) == 0) return;
    web_destroy_window(surface);
    if (active_ == surface) active_ = 0;
    if (pressed_ == surface) pressed_ = 0;
    if (captionPress_.surface == surface) captionPress_ = {};
}

void WebBackend::MoveSurface(SurfaceId surface, int x, int y, int width, int height) {
    PageWindow *window = Find(surface);
    if (window == nullptr) return;
    SurfaceDescription &d = window->description;
    bool resized = d.width != width || d.height != height;
    d.x = x;
    d.y = y;
    d.width = width;
    d.height = height;
    if (resized) {
        window->presented.clear(); // a resized canvas is blank
        window->captionDrawn = false;
    }
    Place(surface, *window);
    if (resized && window->state == SurfaceState::Shown) DrawCaption(surface, *window);
}

void WebBackend::SetSurfaceState(SurfaceId surface, SurfaceState state) {
    PageWindow *window = Find(surface);
    if (window == nullptr || window->state == state) return;
    window->state = state;
    if (state == SurfaceState::Shown && window->description.owner != 0) Place(surface, *window);
    // A minimised window leaves the page, as the program offers no way here to minimise it.
    Stack(surface, *window);
    if (state == SurfaceState::Shown) DrawCaption(surface, *window);
}

void WebBackend::ActivateSurface(SurfaceId surface) {
    PageWindow *window = Find(surface);
    if (window == nullptr) return;
    active_ = surface;
    Stack(surface, *window);
    RedrawCaptions();
    web_focus_keys();
}

void WebBackend::SetSurfaceTitle(SurfaceId surface, const std::string &title) {
    PageWindow *window = Find(surface);
    if (window == nullptr) return;
    window->description.title = title;
    web_title_window(surface, Utf8FromText(title).c_str());
    window->captionDrawn = false;
    DrawCaption(surface, *window);
}

void WebBackend::SetSurfaceIcon(SurfaceId surface, const IconImage &icon) {
    PageWindow *window = Find(surface);
    if (window == nullptr) return;
    window->icon = icon;
    window->captionDrawn = false;
    DrawCaption(surface, *window);
}

void WebBackend::DrawCaption(SurfaceId id, PageWindow &window) {
    const SurfaceDescription &d = window.description;
    if (d.kind != SurfaceKind::Captioned || d.captionHeight <= 0) return;
    if (window.state != SurfaceState::Shown) return;
    bool active = id == active_ && pageFocused_;
    if (window.captionDrawn && window.captionActive == active) return;
    Surface caption;
    DrawCaptionBar(caption, d.width, d.captionHeight, d.title, window.icon, active);
    Put(id, 1, caption, 0, caption.height - 1);
    window.captionDrawn = true;
    window.captionActive = active;
}

void WebBackend::RedrawCaptions() {
    for (auto &[id, window] : windows_) DrawCaption(id, window);
}

void WebBackend::Put(SurfaceId id, int part, const Surface &pixels, int first, int last) {
    if (first > last || pixels.width <= 0) return;
    const int width = pixels.width * scale_, rows = (last - first + 1) * scale_;
    rgba_.resize(static_cast<size_t>(width) * rows * 4);
    auto *out = reinterpret_cast<uint32_t *>(rgba_.data());
    for (int y = first; y <= last; ++y) {
        const uint32_t *source = &pixels.pixels[static_cast<size_t>(y) * pixels.width];
        uint32_t *row = out + static_cast<size_t>(y - first) * scale_ * width;
        // 0x00RRGGBB as the bytes R, G, B, opaque A.
        for (int x = 0; x < pixels.width; ++x) {
            uint32_t p = source[x];
            uint32_t rgba = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
            for (int i = 0; i < scale_; ++i) row[x * scale_ + i] = rgba;
        }
        for (int i = 1; i < scale_; ++i) std::memcpy(row + i * width, row, width * 4u);
    }
    web_put_pixels(id, part, rgba_.data(), width, rows, first * scale_);
}

void WebBackend::Present(SurfaceId surface, const Surface &pixels) {
    PageWindow *window = Find(surface);
    if (window == nullptr || pixels.width <= 0 || pixels.height <= 0) return;
    // The band of rows that differ from what the page already shows.
    int first, last;
    std::vector<uint32_t> &before = window->presented;
    if (!ChangedRows(before, pixels, first, last)) return;
    Put(surface, 0, pixels, first, last);
    before = pixels.pixels;
}

void WebBackend::Push(const InputEvent &event) {
    events_.push_back(event);
    web_resume_soon();
}

void WebBackend::PageFocus(bool focused) {
    pageFocused_ = focused;
    RedrawCaptions();
    if (active_ == 0) return;
    InputEvent event;
    event.kind = focused ? InputEvent::Kind::Activate : InputEvent::Kind::Deactivate;
    event.surface = active_;
    event.time = static_cast<DWORD>(emscripten_get_now());
    Push(event);
}

void WebBackend::Post(InputEvent::Kind kind, SurfaceId surface, DWORD time) {
    InputEvent event;
    event.kind = kind;
    event.surface = surface;
    event.time = time;
    Push(event);
}

// The caption bar belongs to the page: a click activates the window, the close box closes it,
// a drag moves it. True when the mouse event was the caption bar's.
bool WebBackend::CaptionMouse(InputEvent::Kind kind, int clientX, int clientY, BYTE button,
                              DWORD time) {
    using Kind = InputEvent::Kind;
    CaptionPress &press = captionPress_;
    PageWindow *window = Find(press.surface);
    if (window == nullptr) return false;
    const SurfaceDescription &d = window->description;
    if (kind == Kind::MouseMove && !press.closeBox) {
        // Whole surface pixels of the page's movement; the caption stays on the page.
        const double perPixel = emscripten_get_device_pixel_ratio() / scale_;
        window->movedX =
            press.movedX + static_cast<int>(std::floor((clientX - press.clientX) * perPixel));
        window->movedY =
            press.movedY + static_cast<int>(std::floor((clientY - press.clientY) * perPixel));
        window->movedX = std::clamp(window->movedX, 16 - d.x - d.width, ScreenWidth() - 16 - d.x);
        window->movedY = std::clamp(window->movedY, d.captionHeight - d.y, ScreenHeight() - d.y);
        Place(press.surface, *window);
    } else if (kind == Kind::MouseUp && button == 1) {
        int32_t position[2] = {0, 0};
        web_locate(press.surface, clientX, clientY, scale_, position);
        if (press.closeBox &&
            CloseBox(d.width, d.captionHeight).Contains(position[0], position[1] + d.captionHeight))
            Post(Kind::Close, press.surface, time);
        press = {};
    }
    return true;
}

bool WebBackend::Mouse(InputEvent::Kind kind, int clientX, int clientY, BYTE button, BYTE modifiers,
                       DWORD time) {
    using Kind = InputEvent::Kind;
    int32_t position[2] = {0, 0};
    // While a button is down the window where it went down gets the mouse, wherever it is.
    SurfaceId surface =
        web_locate(buttonsDown_ > 0 ? pressed_ : 0, clientX, clientY, scale_, position);
    if (kind == Kind::MouseDown) {
        if (surface == 0) {
            // A press on the desktop's background takes the keyboard from the windows.
            if (active_ != 0 && buttonsDown_ == 0) PageFocus(false);
            return false;
        }
        if (!pageFocused_) PageFocus(true);
        if (buttonsDown_++ == 0) pressed_ = surface;
        web_focus_keys();
    } else if (kind == Kind::MouseUp) {
        if (buttonsDown_ > 0 && --buttonsDown_ == 0) pressed_ = 0;
    }
    if (captionPress_.surface != 0) return CaptionMouse(kind, clientX, clientY, button, time);
    PageWindow *window = Find(surface);
    if (window == nullptr) return false;
    const int x = position[0], y = position[1];
    const SurfaceDescription &d = window->description;
    // A press that starts on the caption bar is the page's; the mouse over the bar with no
    // button held is nobody's. A press in the surface keeps the mouse there, bar or not.
    if (y < 0 && d.kind == SurfaceKind::Captioned) {
        if (kind == Kind::MouseDown && buttonsDown_ == 1) {
            if (button == 1) {
                const bool inBox =
                    CloseBox(d.width, d.captionHeight).Contains(x, y + d.captionHeight);
                captionPress_ = {surface, inBox, clientX, clientY, window->movedX, window->movedY};
            }
            if (surface != active_) Post(Kind::Activate, surface, time);
            return true;
        }
        if (kind == Kind::MouseMove && buttonsDown_ == 0) return true;
    }
    InputEvent event;
    event.kind = kind;
    event.surface = surface;
    event.x = x;
    event.y = y;
    event.button = button;
    event.modifiers = modifiers;
    event.time = time;
    Push(event);
    return true;
}

bool WebBackend::TakeDueTimer(InputEvent &event) {
    double now = emscripten_get_now();
    for (auto &[key, timer] : timers_) {
        if (timer.due > now) continue;
        // A timer that fell behind fires once and starts its period anew.
        timer.due = now + timer.period;
        event = InputEvent{};
        event.kind = InputEvent::Kind::Timer;
        event.timer = key;
        event.time = static_cast<DWORD>(now);
        return true;
    }
    return false;
}

// -1 when no timer runs.
int WebBackend::MillisecondsToNextTimer() const {
    if (timers_.empty()) return -1;
    double due = timers_.begin()->second.due;
    for (auto &[key, timer] : timers_) due = std::min(due, timer.due);
    double wait = std::ceil(due - emscripten_get_now());
    return wait < 1 ? 1 : static_cast<int>(std::min(wait, double(1 << 30)));
}

bool WebBackend::PollEvent(InputEvent &event) {
    if (!events_.empty()) {
        event = std::move(events_.front());
        events_.pop_front();
        return true;
    }
    if (TakeDueTimer(event)) return true;
    if (wake_) {
        wake_ = false;
        event = InputEvent{};
        event.kind = InputEvent::Kind::Wake;
        return true;
    }
    return false;
}

// The browser runs on while the program waits: web_wait returns when an event handler has
// pushed input or the next timer is due, and never before.
void WebBackend::WaitEvent(InputEvent &event) {
    while (!PollEvent(event)) web_wait(MillisecondsToNextTimer());
}

// The page has one thread: a wake can only come from the program itself.
void WebBackend::Wake() {
    wake_ = true;
    web_resume_soon();
}

void WebBackend::StartTimer(DWORD key, UINT milliseconds) {
    double period = milliseconds < 1 ? 1 : milliseconds;
    timers_[key] = {period, emscripten_get_now() + period};
}

void WebBackend::StopTimer(DWORD key) {
    timers_.erase(key);
}

void WebBackend::SetClipboardText(const std::string &text) {
    clipboard_ = text;
    web_copied(text.c_str());
}

} // namespace platform::web
