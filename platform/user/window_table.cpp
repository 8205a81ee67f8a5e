// The table of windows and classes, and the questions about a window's place in the tree.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/user/window.h"

namespace platform {

namespace {

// A function-local static, so the table exists on first use whatever the order of static
// initialisation. It owns every Window, and each handle maps to at most one.
std::map<HWND, std::unique_ptr<Window>> &Windows() {
    static std::map<HWND, std::unique_ptr<Window>> windows;
    return windows;
}

// Classes are held as shared pointers because windows hold their class too (RemoveClass compares
// window->windowClass with them).
std::vector<std::shared_ptr<WindowClass>> &Classes() {
    static std::vector<std::shared_ptr<WindowClass>> classes;
    return classes;
}

HWND NextHandle = 1;
// Handles in the order AddWindow received them; the map orders by handle number, which differs
// from creation order once numbers wrap.
std::vector<HWND> CreationOrder;

// Compares class names without regard to case, byte by byte through unsigned char, so bytes above
// 0x7F never reach tolower as negative values. The length check comes first so that the loop stays
// within b.
bool SameName(const std::string &a, LPCSTR b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

} // namespace

// Handles count up and wrap around at 16 bits, skipping live ones, so that a freshly freed
// handle is not handed out again at once.
HWND AllocateHandle() {
    auto &windows = Windows();
    // Returns 0 once the table is this full; 0 can mean "no handle" because the loop below never
    // hands it out.
    if (windows.size() >= 0xFFFE) return 0;
    // With NextHandle at 5 and handles 5 and 6 live, this returns 7 and leaves NextHandle at 8.
    while (NextHandle == 0 || windows.count(NextHandle) != 0)
        NextHandle = static_cast<HWND>(NextHandle + 1);
    HWND handle = NextHandle;
    NextHandle = static_cast<HWND>(NextHandle + 1);
    return handle;
}

Window *AddWindow(std::unique_ptr<Window> window) {
    // The raw pointer is taken before ownership moves into the map; it stays valid until
    // RemoveWindow erases the entry.
    Window *pointer = window.get();
    CreationOrder.push_back(window->handle);
    Windows()[window->handle] = std::move(window);
    return pointer;
}

void RemoveWindow(HWND handle) {
    // Erasing destroys the Window, so pointers to it from FindWindow or AddWindow are no longer
    // usable.
    Windows().erase(handle);
    CreationOrder.erase(std::remove(CreationOrder.begin(), CreationOrder.end(), handle),
                        CreationOrder.end());
}

Window *FindWindow(HWND handle) {
    auto &windows = Windows();
    auto found = windows.find(handle);
    return found == windows.end() ? nullptr : found->second.get();
}

// Returns a copy, so callers may create or remove windows while they walk it.
std::vector<HWND> AllWindows() {
    return CreationOrder;
}

// Climbs parent links while the window is a child. If a parent's handle is not in the table, the
// walk stops and returns that last child. An unknown handle gives 0.
HWND TopLevelOf(HWND handle) {
    Window *window = FindWindow(handle);
    while (window != nullptr && window->IsChild()) {
        Window *parent = FindWindow(window->parent);
        if (parent == nullptr) break;
        window = parent;
    }
    return window == nullptr ? 0 : window->handle;
}

Window *FindBySurface(SurfaceId surface) {
    // Surface 0 is never searched for, so windows whose surface is 0 are not found by it.
    if (surface == 0) return nullptr;
    // A linear search in handle order; the first window with the surface wins.
    for (auto &[handle, window] : Windows())
        if (window->surface == surface) return window.get();
    return nullptr;
}

// The walk starts at the window itself, so IsDescendant(3, 3) is true for a live window 3.
bool IsDescendant(HWND ancestor, HWND handle) {
    for (Window *window = FindWindow(handle); window != nullptr;
         window = window->IsChild() ? FindWindow(window->parent) : nullptr)
        if (window->handle == ancestor) return true;
    return false;
}

// A window shows only if it and each ancestor up to the first non-child are visible and not
// minimised; a chain broken by a missing parent gives false.
bool IsShowing(HWND handle) {
    for (Window *window = FindWindow(handle); window != nullptr;
         window = window->IsChild() ? FindWindow(window->parent) : nullptr) {
        if (!window->Visible() || window->minimized) return false;
        if (!window->IsChild()) return true;
    }
    return false;
}

bool IsEffectivelyEnabled(HWND handle) {
    for (Window *window = FindWindow(handle); window != nullptr;
         window = window->IsChild() ? FindWindow(window->parent) : nullptr)
        if (!window->Enabled()) return false;
    // A window disabled anywhere up the chain gives false. An unknown handle gives false through
    // this lookup, because the loop alone would return true for it.
    return FindWindow(handle) != nullptr;
}

// Adds each child's rect origin and client offset, up to the top-level window, whose client origin
// within the surface is added last. For example, a child at (10,20) with client offsets (2,2),
// inside a top-level window whose client area sits at (4,30), gives x = 16 and y = 52.
void ClientOriginInSurface(HWND handle, int &x, int &y) {
    x = y = 0;
    for (Window *window = FindWindow(handle); window != nullptr;
         window = FindWindow(window->parent)) {
        if (!window->IsChild()) {
            x += window->surfaceClientX;
            y += window->surfaceClientY;
            return;
        }
        x += window->rect.left + window->clientLeft;
        y += window->rect.top + window->clientTop;
    }
}

PixelRect ClientAreaInSurface(HWND handle) {
    // Starts from the whole 16-bit coordinate range and narrows it by each client area up the
    // chain, leaving the part of the client area that no ancestor's client area clips.
    PixelRect area{-32768, -32768, 32767, 32767};
    for (Window *window = FindWindow(handle); window != nullptr;
         window = window->IsChild() ? FindWindow(window->parent) : nullptr) {
        int x, y;
        ClientOriginInSurface(window->handle, x, y);
        area = Intersect(area, {x, y, x + window->clientWidth, y + window->clientHeight});
    }
    return area;
}

ThreadQueue &CurrentThreadQueue() {
    // One queue per thread, built on that thread's first call.
    thread_local ThreadQueue queue;
    return queue;
}

std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance) {
    // Integer resource names are not looked up and give null.
    if (name == nullptr || IS_INTRESOURCE(name)) return nullptr;
    // An exact instance match returns at once; otherwise the last system class (instance 0) with
    // the name is returned, or null if there is none.
    std::shared_ptr<WindowClass> system;
    for (auto &windowClass : Classes()) {
        if (!SameName(windowClass->name, name)) continue;
        if (windowClass->instance == instance) return windowClass;
        if (windowClass->instance == 0) system = windowClass;
    }
    return system;
}

void RegisterSystemClass(const WindowClass &windowClass) {
    // Adds the class only if no class of that name is visible to instance 0, so a repeated
    // registration keeps the first one.
    if (FindClass(windowClass.name.c_str(), 0) == nullptr)
        Classes().push_back(std::make_shared<WindowClass>(windowClass));
}

bool AddClass(const WindowClass &windowClass) {
    // Refuses a name already taken by the same instance or by a system class; the same name under
    // another instance is accepted.
    for (auto &existing : Classes())
        if (SameName(existing->name, windowClass.name.c_str()) &&
            (existing->instance == windowClass.instance || existing->instance == 0))
            return false;
    Classes().push_back(std::make_shared<WindowClass>(windowClass));
    return true;
}

bool RemoveClass(LPCSTR name, HINSTANCE instance) {
    auto &classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        // Classes with instance 0 are never removed here.
        if ((*it)->instance == instance && instance != 0 && SameName((*it)->name, name)) {
            for (auto &[handle, window] : Windows())
                if (window->windowClass == *it) return false; // still in use
            // Returning right after the erase means the invalidated iterator is never used again.
            classes.erase(it);
            return true;
        }
    }
    return false;
}

namespace {
Backend *Installed = nullptr;
bool Blink = true;
} // namespace

void SetBackend(Backend *backend) {
    Installed = backend;
}
bool HasBackend() {
    return Installed != nullptr;
}
Backend &CurrentBackend() {
    // Called before SetBackend, or after it was cleared, this ends the program with a message
    // rather than dereferencing null.
    if (Installed == nullptr) {
        std::fprintf(stderr, "quorvane: no display backend is installed\n");
        std::abort();
    }
    return *Installed;
}

void SetCaretBlink(bool blink) {
    Blink = blink;
}
bool CaretBlinks() {
    return Blink;
}

} // namespace platform

INT16 GetSystemMetrics(INT16 index) {
    switch (index) {
    // Without a backend, the screen is answered as 640 by 480.
    case SM_CXSCREEN:
        return static_cast<INT16>(platform::HasBackend() ? platform::CurrentBackend().ScreenWidth()
                                                         : 640);
    case SM_CYSCREEN:
        return static_cast<INT16>(platform::HasBackend() ? platform::CurrentBackend().ScreenHeight()
                                                         : 480);
    case SM_CYCAPTION: return platform::kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return platform::kDialogFrame;
    case SM_CXICON:
    case SM_CYICON: return 64;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    // Any metric not listed is answered with 0.
    default: return 0;
    }
}

UINT GetCaretBlinkTime() {
    return 500;
}

void MessageBeep(UINT) {}
