// Registering classes, creating and destroying windows.
#include <algorithm>

#include "platform/controls/builtin_classes.h"
#include "platform/user/window.h"

namespace platform {

// Where a window asked to be placed "by default" goes, and how big.
constexpr INT16 kDefaultX = 16, kDefaultWidth = 400, kDefaultHeight = 300;

} // namespace platform

using platform::FindWindow;
using platform::Window;

// Registers the built-in classes first, as CreateWindow also does. Returns 0 for a null
// description, a missing procedure, a numeric or empty name, negative extra sizes, or when
// AddClass refuses the record.
ATOM RegisterClass(const WNDCLASS *windowClass) {
    platform::RegisterBuiltInClasses();
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr || IS_INTRESOURCE(windowClass->lpszClassName) ||
        windowClass->lpszClassName[0] == '\0' || windowClass->cbClsExtra < 0 ||
        windowClass->cbWndExtra < 0)
        return 0;
    platform::WindowClass record;
    record.name = windowClass->lpszClassName;
    record.style = windowClass->style;
    record.procedure = platform::ProcedureAddress(windowClass->lpfnWndProc);
    record.instance = windowClass->hInstance;
    record.icon = windowClass->hIcon;
    record.cursor = windowClass->hCursor;
    record.background = windowClass->hbrBackground;
    record.windowExtra = windowClass->cbWndExtra;
    // Once AddClass accepts the record, the atom is 0xC000 plus the low 14 bits of the name's
    // hash. It therefore lies in 0xC000–0xFFFF and is never 0, though two names can share one.
    if (!platform::AddClass(record)) return 0;
    // An atom only needs to be non-zero and stable enough to tell success.
    return static_cast<ATOM>(0xC000 | (std::hash<std::string>{}(record.name) & 0x3FFF));
}

// Numeric names are refused, as RegisterClass refuses them. The class is matched by both name and
// instance.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    if (className == nullptr || IS_INTRESOURCE(className)) return FALSE;
    return platform::RemoveClass(className, instance) ? TRUE : FALSE;
}

// Returns 0, before any handle is taken, for an unknown class, a child without a live parent, a
// top-level window whose given parent is gone, or a top-level window with no backend installed.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, INT16 x, INT16 y, INT16 width,
                  INT16 height, HWND parent, HMENU menuOrId, HINSTANCE instance, void *param) {
    platform::RegisterBuiltInClasses();
    std::shared_ptr<platform::WindowClass> windowClass = platform::FindClass(className, instance);
    if (windowClass == nullptr) return 0;
    bool child = (style & WS_CHILD) != 0;
    if (child && FindWindow(parent) == nullptr) return 0;
    if (!child && parent != 0 && FindWindow(parent) == nullptr) return 0;
    if (!child && !platform::HasBackend()) return 0;
    HWND handle = platform::AllocateHandle();
    if (handle == 0) return 0;

    auto window = std::make_unique<Window>();
    window->handle = handle;
    window->windowClass = windowClass;
    window->text = windowName != nullptr ? windowName : "";
    // Visibility comes through ShowWindow below, so that showing runs its usual course.
    window->style = style & ~WS_VISIBLE;
    window->procedure = windowClass->procedure;
    window->instance = instance;
    // The extra bytes are zero-filled to the size the class asked for.
    window->extraBytes.assign(static_cast<size_t>(windowClass->windowExtra), 0);
    // CW_USEDEFAULT in x also replaces y, and the y that was passed is ignored: a top-level window
    // goes to (16,16), a child to (0,0).
    if (x == CW_USEDEFAULT) x = y = child ? 0 : platform::kDefaultX;
    // In the same way, width decides for height: a default top-level window is 400 by 300, and a
    // default child is 0 by 0.
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : platform::kDefaultWidth;
        height = child ? 0 : platform::kDefaultHeight;
    }
    // rect holds edges, not a size: x 16 with width 400 gives left 16 and right 416.
    window->rect = {x, y, static_cast<INT16>(x + width), static_cast<INT16>(y + height)};
    // A child takes menuOrId as its id, shares its parent's queue and is appended last among its
    // siblings. Its client size is its whole size.
    if (child) {
        Window *parentWindow = FindWindow(parent);
        window->parent = parent;
        window->id = menuOrId;
        window->queue = parentWindow->queue;
        window->clientWidth = width;
        window->clientHeight = height;
        parentWindow->children.push_back(handle);
    } else {
        // The owner is the top-level window of the given parent, so passing a child as parent
        // makes that child's top-level ancestor the owner.
        window->owner = parent != 0 ? platform::TopLevelOf(parent) : 0;
        window->queue = &platform::CurrentThreadQueue();
        window->pixels = std::make_unique<platform::Surface>();
        platform::LayOutTopLevel(*window);
        platform::SurfaceDescription description = platform::DescriptionOf(*window);
        // The pixel surface is sized from the laid-out description and filled white before the
        // backend sees it. frameDirty starts equal to frameInSurface.
        window->pixels->Resize(description.width, description.height, 0xFFFFFF);
        window->frameDirty = window->frameInSurface;
        // Only an owner that still exists passes its surface id on to the backend.
        if (Window *owner = FindWindow(window->owner)) description.owner = owner->surface;
        window->surface = platform::CurrentBackend().CreateSurface(description);
        platform::IconImage icon;
        // The icon is set only when the class icon decodes.
        if (platform::IconImageOf(windowClass->icon, icon))
            platform::CurrentBackend().SetSurfaceIcon(window->surface, icon);
    }
    // The window is registered before WM_CREATE, so the procedure can already find it and send
    // messages to it.
    platform::AddWindow(std::move(window));

    // x, y, width and height here are the values after the defaults were applied, while style
    // still includes WS_VISIBLE.
    CREATESTRUCT create{param, instance, menuOrId, parent,     height,   width,
                        y,     x,        style,    windowName, className};
    platform::ScopedPointerParam createParam(&create);
    LONG result = SendMessage(handle, WM_CREATE, 0, createParam.Value());
    // WM_CREATE may have destroyed the window itself; 0 is then returned without destroying it
    // again.
    if (!IsWindow(handle)) return 0;
    // A -1 answer refuses creation: the window is destroyed, with WM_DESTROY sent, and 0 is
    // returned.
    if (result == -1) {
        DestroyWindow(handle);
        return 0;
    }
    // The window is shown only after WM_CREATE, so its procedure has set up its state before the
    // first show.
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

namespace {

// Marks each window of the tree as destroying and sends WM_DESTROY parent first, then to the
// children. The window is looked up again and its children copied after the send, because the
// handler may destroy windows or change the list.
void SendDestroy(HWND handle) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return;
    window->destroying = true;
    SendMessage(handle, WM_DESTROY, 0, 0);
    window = FindWindow(handle);
    if (window == nullptr) return;
    std::vector<HWND> children = window->children;
    for (HWND child : children) SendDestroy(child);
}

// Frees bottom-up, children before their parent, so each child still finds its parent to unlink
// from. Timers, queued messages, input state and the backend surface of each handle go with it.
void FreeTree(HWND handle) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return;
    std::vector<HWND> children = window->children;
    for (HWND child : children) FreeTree(child);
    window = FindWindow(handle);
    if (window == nullptr) return;
    platform::KillTimersOf(handle);
    platform::RemoveMessagesFor(handle);
    platform::ForgetWindowInput(handle);
    if (Window *parent = FindWindow(window->parent)) {
        auto &list = parent->children;
        list.erase(std::remove(list.begin(), list.end(), handle), list.end());
    }
    if (window->surface != 0) platform::CurrentBackend().DestroySurface(window->surface);
    platform::RemoveWindow(handle);
}

} // namespace

// Returns FALSE for an unknown window or one already being destroyed. This also stops recursion
// from owned windows or WM_DESTROY handlers that destroy again.
BOOL DestroyWindow(HWND handle) {
    Window *window = FindWindow(handle);
    if (window == nullptr || window->destroying) return FALSE;
    window->destroying = true;
    // Windows it owns go first, as they cannot outlive it.
    for (HWND other : platform::AllWindows()) {
        Window *owned = FindWindow(other);
        if (owned != nullptr && !owned->IsChild() && owned->owner == handle) DestroyWindow(other);
    }
    // Hiding it first takes the focus, the capture and the activation away.
    platform::ForgetFocusOf(handle, true);
    // The window is looked up again after any step that sends messages, because a handler may have
    // freed it; TRUE is still returned in that case.
    window = FindWindow(handle);
    if (window == nullptr) return TRUE;
    // A visible child leaves a hole in its parent, so that part of the parent is invalidated with
    // erase; a top-level surface is hidden at the backend.
    if (window->Visible()) {
        if (window->IsChild()) {
            InvalidateRect(window->parent, &window->rect, TRUE);
        } else {
            platform::CurrentBackend().SetSurfaceState(window->surface,
                                                       platform::SurfaceState::Hidden);
        }
        window->style &= ~WS_VISIBLE;
    }
    if (!window->IsChild()) platform::Deactivate(handle);
    // WM_DESTROY reaches the whole tree before anything is freed, so the handlers can still reach
    // their children.
    SendDestroy(handle);
    FreeTree(handle);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return FindWindow(window) != nullptr ? TRUE : FALSE;
}
