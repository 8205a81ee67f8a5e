// The headless backend: top-level surfaces in memory, input fed from a test as a script, and
// pictures of any window or of the whole screen.
//
// The script is consumed in order, one event at a time, whenever the window layer looks for
// input, which it does only after everything posted has been handled and everything visible
// has been painted. A step added with Call runs at that point too, on the thread that runs the
// windows; input it adds goes before the rest of the script. Mouse positions are given in a
// window's client coordinates and turned into surface coordinates when the event is taken.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/gdi/font.h"
#include "platform/headless/image.h"
#include "platform/user/backend.h"
#include "platform/user/user.h"

namespace platform {

class HeadlessBackend : public Backend {
public:
    struct Options {
        int charWidth = 0, charHeight = 0; // both non-zero: a synthetic font with these metrics
        bool caretBlink = false;           // off: the caret shows steadily, pictures repeat
        int screenWidth = 640, screenHeight = 480;
        // The longest wait for input with an empty script and no timer: a test that waits
        // for what will never come fails instead of hanging.
        std::chrono::milliseconds stallLimit{10000};
    };

    // Installs itself as the backend (and the font); the destructor destroys the windows that
    // are left and uninstalls it. One at a time.
    HeadlessBackend();
    explicit HeadlessBackend(const Options &options);
    ~HeadlessBackend() override;

    // The script. Safe to call from any thread.
    void KeyDown(WORD key, BYTE modifiers = 0);
    void KeyUp(WORD key, BYTE modifiers = 0);
    void Press(WORD key, BYTE modifiers = 0); // down and up
    void Type(const std::string &utf8);       // typed text, as a desktop delivers it
    void MouseDown(HWND window, int x, int y, BYTE button = 1);
    void MouseUp(HWND window, int x, int y, BYTE button = 1);
    void MouseMove(HWND window, int x, int y);
    void Click(HWND window, int x, int y);
    void ClickCenter(HWND window);
    void DoubleClick(HWND window, int x, int y);
    void Activate(HWND topLevel);
    void Deactivate(HWND topLevel);
    void Close(HWND topLevel); // the desktop's close request
    void Call(std::function<void()> step);
    void Advance(DWORD milliseconds); // the clock that input events carry
    size_t PendingSteps();

    // True once a thread waits in WaitEvent with nothing to do, within the bound.
    bool WaitUntilBlocked(std::chrono::milliseconds bound);

    // Pictures of what was presented last: one top-level window, or every shown one at its
    // place on a desktop (a captioned window with its caption drawn above it).
    Image Capture(HWND topLevel);
    Image CaptureScreen();

    std::string Clipboard();
    void SetClipboard(const std::string &utf8);

    // Backend.
    int ScreenWidth() override { return options_.screenWidth; }
    int ScreenHeight() override { return options_.screenHeight; }
    SurfaceId CreateSurface(const SurfaceDescription &description) override;
    void DestroySurface(SurfaceId surface) override;
    void MoveSurface(SurfaceId surface, int x, int y, int width, int height) override;
    void SetSurfaceState(SurfaceId surface, SurfaceState state) override;
    void ActivateSurface(SurfaceId surface) override;
    void SetSurfaceTitle(SurfaceId surface, const std::string &title) override;
    void SetSurfaceIcon(SurfaceId surface, const IconImage &icon) override;
    void Present(SurfaceId surface, const Surface &pixels) override;
    bool PollEvent(InputEvent &event) override;
    void WaitEvent(InputEvent &event) override;
    void Wake() override;
    void StartTimer(DWORD key, UINT milliseconds) override;
    void StopTimer(DWORD key) override;
    std::string ClipboardText() override { return Clipboard(); }
    void SetClipboardText(const std::string &text) override { SetClipboard(text); }

    // What the tests may ask about a surface.
    struct SurfaceRecord {
        SurfaceDescription description;
        SurfaceState state = SurfaceState::Hidden;
        Surface pixels; // as presented
        IconImage icon;
        unsigned long order = 0; // stacking: higher is above
        int presents = 0;
    };
    const SurfaceRecord *Record(HWND topLevel);

private:
    struct Step {
        InputEvent event;
        HWND window = 0; // mouse events: the window whose client coordinates x and y are
        std::function<void()> call;
    };
    struct TimerRecord {
        UINT period;
        std::chrono::steady_clock::time_point due;
    };

    void Push(Step step);
    void PushMouse(InputEvent::Kind kind, HWND window, int x, int y, BYTE button);
    bool TakeLocked(std::unique_lock<std::mutex> &lock, InputEvent &event);
    bool Resolve(Step &step);

    Options options_;
    std::unique_ptr<SyntheticFont> font_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Step> script_;
    std::deque<Step> *insertion_ = nullptr; // steps added by the step being run
    std::thread::id runner_;
    bool wake_ = false;
    bool blocked_ = false;
    DWORD clock_ = 1000;
    BYTE held_ = 0; // modifier keys held by KeyDown
    std::map<DWORD, TimerRecord> timers_;
    std::map<SurfaceId, SurfaceRecord> surfaces_;
    SurfaceId nextSurface_ = 1;
    SurfaceId active_ = 0;
    unsigned long order_ = 0;
    std::string clipboard_;
};

} // namespace platform
