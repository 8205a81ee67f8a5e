// The window manager's own view of windows and classes. Windows are found by handle on every
// use: a window procedure may destroy any window, so no pointer is kept across a message.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/user/backend.h"
#include "platform/user/user.h"

namespace platform {

struct WindowClass {
    std::string name;
    UINT style = 0;
    FARPROC procedure = 0;
    HINSTANCE instance = 0; // 0 for the layer's own classes
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    INT16 windowExtra = 0;
};

// The state a built-in control keeps for its window.
struct ControlState {
    virtual ~ControlState() = default;
};

struct ThreadQueue {
    std::mutex lock;
    std::deque<MSG> posted;
    bool quit = false;
    INT16 exitCode = 0;
};

struct Window {
    HWND handle = 0;
    std::shared_ptr<WindowClass> windowClass;
    std::string text;
    DWORD style = 0;
    FARPROC procedure = 0;
    HWND parent = 0; // child windows
    HWND owner = 0;  // top-level windows owned by another (dialogs)
    WORD id = 0;
    HINSTANCE instance = 0;
    // Window rectangle: screen coordinates for a top-level window (caption included), the
    // parent's client coordinates for a child.
    RECT rect{0, 0, 0, 0};
    int clientLeft = 0, clientTop = 0;     // client origin inside the window rectangle
    int clientWidth = 0, clientHeight = 0; //
    std::vector<HWND> children;            // in creation order
    bool minimized = false;
    bool destroying = false;

    // Painting: the part of the client area to paint, in client coordinates.
    bool needsPaint = false;
    bool eraseOnPaint = false;
    PixelRect update{0, 0, 0, 0};

    // Top-level windows only.
    SurfaceId surface = 0;
    std::unique_ptr<Surface> pixels;
    int surfaceClientX = 0, surfaceClientY = 0; // client origin inside the surface
    bool frameInSurface = false;                // the layer draws a dialog frame
    bool needsPresent = false;
    bool frameDirty = false;

    std::vector<BYTE> extraBytes;
    std::unique_ptr<ControlState> control;
    ThreadQueue *queue = nullptr;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool Visible() const { return (style & WS_VISIBLE) != 0; }
    bool Enabled() const { return (style & WS_DISABLED) == 0; }
};

Window *FindWindow(HWND handle);
// Windows of the table in creation order (handles; look each up again before use).
std::vector<HWND> AllWindows();
// The top-level window that holds a window (the window itself for a top-level one).
HWND TopLevelOf(HWND handle);
Window *FindBySurface(SurfaceId surface);
bool IsDescendant(HWND ancestor, HWND window); // true for the window itself too
// Visible with every ancestor, and not minimized.
bool IsShowing(HWND handle);
// Enabled with every ancestor.
bool IsEffectivelyEnabled(HWND handle);

// Client origin of a window inside its top-level surface, and the visible part of its client
// area there.
void ClientOriginInSurface(HWND handle, int &x, int &y);
PixelRect ClientAreaInSurface(HWND handle);

ThreadQueue &CurrentThreadQueue();

// The tables of windows and classes (window_table.cpp).
HWND AllocateHandle();
Window *AddWindow(std::unique_ptr<Window> window);
void RemoveWindow(HWND handle);
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance);
bool AddClass(const WindowClass &windowClass);
bool RemoveClass(LPCSTR name, HINSTANCE instance);
// A class of the layer's own, for every module (the built-in controls, the dialog class).
void RegisterSystemClass(const WindowClass &windowClass);

// Top-level windows (top_level.cpp): the client area inside the window rectangle and the
// surface, what the backend is told of the surface, and both brought up to date after the
// window rectangle changed.
void LayOutTopLevel(Window &window);
SurfaceDescription DescriptionOf(const Window &window);
void ResizeTopLevel(Window &window);

// Painting (paint.cpp).
void InvalidateTree(HWND handle);
HWND NextWindowToPaint(ThreadQueue &queue);
void PresentPending();
void MarkPresent(HWND handle);

// Messages (messages.cpp). Deliver calls a window's procedure with the trace around it.
LONG Deliver(FARPROC procedure, HWND window, UINT message, WORD wParam, LONG lParam);
void *ParamPointer(LONG value);
// Keeps a pointer reachable through a 32-bit message parameter while a message runs.
class ScopedPointerParam {
public:
    explicit ScopedPointerParam(const void *pointer);
    ~ScopedPointerParam();
    ScopedPointerParam(const ScopedPointerParam &) = delete;
    ScopedPointerParam &operator=(const ScopedPointerParam &) = delete;
    LONG Value() const { return value_; }

private:
    LONG value_;
};

// Queue (queue.cpp).
void PostToQueue(ThreadQueue &queue, const MSG &message, bool front);
void RemoveMessagesFor(HWND handle);
void KillTimersOf(HWND handle);
void HandleTimerEvent(DWORD key);

// Input (input.cpp).
void HandleInputEvent(const InputEvent &event);
void ForgetWindowInput(HWND handle);

// Focus and activation (focus.cpp).
void Activate(HWND handle, WORD how, bool fromDesktop);
// The desktop took the keyboard from a top-level window.
void DesktopDeactivated(HWND handle);
void ForgetFocusOf(HWND handle, bool sendMessages);
void Deactivate(HWND handle);

// The dialog class's procedure (dialog.cpp), registered with the built-in controls.
LONG DialogClassProcedure(HWND window, UINT message, WORD wParam, LONG lParam);

// Icons and cursors (icons.cpp).
bool IconImageOf(HICON icon, IconImage &image);

// Settings of the layer.
void SetCaretBlink(bool blink);
bool CaretBlinks();

// The dialog frame width drawn inside a dialog's surface.
inline constexpr int kDialogFrame = 4;
inline constexpr int kCaptionHeight = 20;

} // namespace platform
