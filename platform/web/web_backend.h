// The web backend: every top-level surface is a canvas on the page, enlarged by an integer
// scale; a captioned one gets a caption bar that the backend draws itself (icon, title, close
// box). Page events become the layer's input events; the program waits for them in web_wait,
// which gives the browser back its thread until an event or a timer is due.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/user/backend.h"

namespace platform::web {

class WebBackend final : public Backend {
public:
    explicit WebBackend(int scale);
    ~WebBackend() override;

    int Scale() const { return scale_; }

    // From the page's event handlers: an event for the program, which goes on at once after.
    void Push(const InputEvent &event);
    // A mouse event at a point of the page (CSS pixels from its top-left corner). Returns
    // whether it reached a window; the caption's close box and the surfaces' pixels get it.
    bool Mouse(InputEvent::Kind kind, int clientX, int clientY, BYTE button, BYTE modifiers,
               DWORD time);
    // The page lost or gained the keyboard.
    void PageFocus(bool focused);
    // Text the browser pasted, for the program's paste that follows.
    void Pasted(std::string text) { clipboard_ = std::move(text); }

    int ScreenWidth() override;
    int ScreenHeight() override;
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
    std::string ClipboardText() override { return clipboard_; }
    void SetClipboardText(const std::string &text) override;

private:
    struct PageWindow {
        SurfaceDescription description;
        SurfaceState state = SurfaceState::Hidden;
        IconImage icon;
        // The pixels last put on the canvas, so that a present puts only the rows that changed
        // (a caret blink: a few rows).
        std::vector<uint32_t> presented;
        bool captionActive = false; // as last drawn
        bool captionDrawn = false;
        // How far the person has moved the window by its caption bar (the layer is not told,
        // as a desktop's window manager does not tell it either).
        int movedX = 0, movedY = 0;
    };
    // A press of the left button on a caption bar: on the close box, or the start of a move.
    struct CaptionPress {
        SurfaceId surface = 0;
        bool closeBox = false;
        int clientX = 0, clientY = 0; // where the press was on the page
        int movedX = 0, movedY = 0;   // the window's move then
    };
    struct Timer {
        double period, due; // milliseconds
    };

    PageWindow *Find(SurfaceId surface);
    void Place(SurfaceId id, const PageWindow &window);
    void Stack(SurfaceId id, PageWindow &window);
    void DrawCaption(SurfaceId id, PageWindow &window);
    void RedrawCaptions();
    // Rows first to last (inclusive) of pixels, enlarged, into a part of the window's canvas.
    void Put(SurfaceId id, int part, const Surface &pixels, int first, int last);
    bool TakeDueTimer(InputEvent &event);
    int MillisecondsToNextTimer() const;

    const int scale_;
    std::map<SurfaceId, PageWindow> windows_;
    SurfaceId nextSurface_ = 1;
    SurfaceId active_ = 0;    // the surface the layer last activated
    bool pageFocused_ = true; // the browser gives the page the keyboard
    int stacking_ = 0;
    std::deque<InputEvent> events_;
    bool wake_ = false;
    std::map<DWORD, Timer> timers_;
    std::string clipboard_;
    std::vector<uint8_t> rgba_; // enlarged rows on their way to the page
    bool CaptionMouse(InputEvent::Kind kind, int clientX, int clientY, BYTE button, DWORD time);
    void Post(InputEvent::Kind kind, SurfaceId surface, DWORD time);

    // The mouse: the surface that holds it while a button is down (as a desktop does), and a
    // press on a caption bar.
    SurfaceId pressed_ = 0;
    int buttonsDown_ = 0;
    CaptionPress captionPress_;
};

} // namespace platform::web
