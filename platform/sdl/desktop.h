// The SDL2 backend: one desktop window per surface, pictures enlarged by an integer scale,
// desktop events turned into the layer's input events, timers kept here and waited for in
// SDL's own blocking wait.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <map>

#include "platform/user/backend.h"

namespace platform::sdl {

class SdlBackend final : public Backend {
public:
    SdlBackend(int scale, Uint32 wakeEventType);
    ~SdlBackend() override;

    int Scale() const { return scale_; }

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
    std::string ClipboardText() override;
    void SetClipboardText(const std::string &text) override;

private:
    struct DesktopWindow {
        SDL_Window *window = nullptr;
        SurfaceDescription description; // in surface pixels, as the layer sees it
        SurfaceState state = SurfaceState::Hidden;
        // The pixels last sent to the desktop, so that a present sends only the rows that
        // changed (a caret blink: a few rows); empty when the desktop needs them all again.
        std::vector<uint32_t> presented;
    };
    struct Timer {
        std::chrono::milliseconds period;
        std::chrono::steady_clock::time_point due;
    };

    DesktopWindow *Find(SurfaceId surface);
    SurfaceId SurfaceOf(Uint32 windowId) const;
    void PlaceOnDesktop(DesktopWindow &window);
    // Desktop events as the layer's; false for those the layer has no use for.
    bool Translate(const SDL_Event &from, InputEvent &to);
    bool TranslateKey(const SDL_KeyboardEvent &from, InputEvent &to);
    bool TranslateText(const SDL_TextInputEvent &from, InputEvent &to);
    bool TranslateMouse(const SDL_Event &from, InputEvent &to);
    bool TranslateWindowEvent(const SDL_WindowEvent &from, InputEvent &to);
    bool TakeDueTimer(InputEvent &event);
    int MillisecondsToNextTimer() const;

    const int scale_;
    const Uint32 wakeEventType_;
    std::atomic<bool> wakePending_{false};
    std::map<SurfaceId, DesktopWindow> windows_;
    SurfaceId nextSurface_ = 1;
    std::map<DWORD, Timer> timers_;
};

} // namespace platform::sdl
