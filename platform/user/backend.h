// The boundary between the window layer and what shows its windows: a desktop (SDL2) or the
// memory of a test (headless). A backend holds one surface per visible top-level window,
// shows the pixels the layer presents, and turns what the person does into input events.
// Everything except Wake and the clipboard is called on the thread that runs the windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/kernel/types.h"

namespace platform {

using SurfaceId = uint32_t; // 0 is no surface

enum class SurfaceKind {
    Captioned, // the desktop draws caption and frame around the surface, with the title
    Popup,     // no decoration: the layer draws any frame into the surface itself
};

enum class SurfaceState { Hidden, Shown, Minimized };

// What a backend is told of a surface: its kind, place, size, title and owner.
struct SurfaceDescription {
    SurfaceKind kind = SurfaceKind::Captioned;
    int x = 0, y = 0;          // screen position of the surface's top-left pixel
    int width = 0, height = 0; // the surface's size
    int captionHeight = 0;     // the decoration above a captioned surface, for screen pictures
    std::string title;
    SurfaceId owner = 0; // a popup stays above its owner
};

// Modifier keys held during an input event.
inline constexpr BYTE kModShift = 1;
inline constexpr BYTE kModControl = 2;
inline constexpr BYTE kModAlt = 4;

struct InputEvent {
    enum class Kind {
        None,
        KeyDown,   // key: virtual key code
        KeyUp,     //
        Text,      // text: UTF-8 typed by the person (no control characters)
        MouseDown, // surface, x, y in surface pixels, button 1 left, 2 right
        MouseUp,
        MouseMove,
        Activate,   // the desktop gave the surface the input focus
        Deactivate, // the desktop took it away
        Close,      // the person asked the desktop to close the surface
        Expose,     // the desktop lost the shown pixels: present again
        Minimized,
        Restored,
        Timer, // timer: the key given to StartTimer
        Wake,  // Wake was called
    };
    Kind kind = Kind::None;
    SurfaceId surface = 0;
    WORD key = 0;
    BYTE modifiers = 0;
    BYTE button = 0;
    int x = 0, y = 0;
    DWORD time = 0; // milliseconds, for double clicks
    DWORD timer = 0;
    std::string text;
};

// A decoded icon: 0xAARRGGBB pixels, alpha 0 where transparent.
struct IconImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;

    virtual SurfaceId CreateSurface(const SurfaceDescription &description) = 0; // hidden at first
    virtual void DestroySurface(SurfaceId surface) = 0;
    virtual void MoveSurface(SurfaceId surface, int x, int y, int width, int height) = 0;
    virtual void SetSurfaceState(SurfaceId surface, SurfaceState state) = 0;
    virtual void ActivateSurface(SurfaceId surface) = 0; // raise it and give it the keyboard
    virtual void SetSurfaceTitle(SurfaceId surface, const std::string &title) = 0;
    virtual void SetSurfaceIcon(SurfaceId surface, const IconImage &icon) = 0;
    virtual void Present(SurfaceId surface, const Surface &pixels) = 0;

    // The next event if one is there, without waiting.
    virtual bool PollEvent(InputEvent &event) = 0;
    // Blocks, using no CPU, until an event is there (a due timer or Wake included).
    virtual void WaitEvent(InputEvent &event) = 0;
    // From any thread: makes a waiting WaitEvent return.
    virtual void Wake() = 0;

    // Periodic timers; each period delivers one Timer event carrying the key.
    virtual void StartTimer(DWORD key, UINT milliseconds) = 0;
    virtual void StopTimer(DWORD key) = 0;

    // The desktop's clipboard, as UTF-8 text.
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string &text) = 0;
};

// The backend every window uses. Installed once at start, before any window exists.
void SetBackend(Backend *backend);
Backend &CurrentBackend();
bool HasBackend();

} // namespace platform
