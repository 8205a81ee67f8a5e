// Surfaces as desktop windows: creating, placing, showing and presenting them.
#include <algorithm>
#include <cstring>

#include "platform/sdl/desktop.h"
#include "platform/sdl/present.h"
#include "platform/sdl/x11_desktop.h"

namespace platform::sdl {

SdlBackend::SdlBackend(int scale, Uint32 wakeEventType)
    : scale_(scale), wakeEventType_(wakeEventType) {}

SdlBackend::~SdlBackend() {
    for (auto &[id, window] : windows_) SDL_DestroyWindow(window.window);
}

int SdlBackend::ScreenWidth() {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return 640;
    return bounds.w / scale_;
}

int SdlBackend::ScreenHeight() {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return 480;
    return bounds.h / scale_;
}

SdlBackend::DesktopWindow *SdlBackend::Find(SurfaceId surface) {
    auto found = windows_.find(surface);
    return found == windows_.end() ? nullptr : &found->second;
}

SurfaceId SdlBackend::SurfaceOf(Uint32 windowId) const {
    for (auto &[id, window] : windows_)
        if (SDL_GetWindowID(window.window) == windowId) return id;
    return 0;
}

// Where the window goes on the desktop. A popup keeps its place relative to its owner as the
// owner really is, since a window manager may have put the owner elsewhere than asked.
void SdlBackend::PlaceOnDesktop(DesktopWindow &window) {
    const SurfaceDescription &description = window.description;
    int x = description.x * scale_, y = description.y * scale_;
    if (DesktopWindow *owner = Find(description.owner)) {
        int ownerX, ownerY;
        SDL_GetWindowPosition(owner->window, &ownerX, &ownerY);
        x = ownerX + (description.x - owner->description.x) * scale_;
        y = ownerY + (description.y - owner->description.y) * scale_;
    }
    SDL_SetWindowPosition(window.window, x, y);
}

SurfaceId SdlBackend::CreateSurface(const SurfaceDescription &description) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (description.kind == SurfaceKind::Popup)
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    // Not resizable: the desktop offers neither resizing nor maximising, only minimising.
    SDL_Window *created = SDL_CreateWindow(
        description.title.c_str(), description.x * scale_, description.y * scale_,
        std::max(1, description.width) * scale_, std::max(1, description.height) * scale_, flags);
    if (created == nullptr) return 0;
    if (description.kind == SurfaceKind::Captioned) OfferOnlyMinimise(created);
    SurfaceId id = nextSurface_++;
    DesktopWindow &window = windows_[id];
    window.window = created;
    window.description = description;
    if (DesktopWindow *owner = Find(description.owner)) {
        // The owner's transient: the window manager keeps it above the owner.
        SDL_SetWindowModalFor(created, owner->window);
        PlaceOnDesktop(window);
    }
    return id;
}

void SdlBackend::DestroySurface(SurfaceId surface) {
    auto found = windows_.find(surface);
    if (found == windows_.end()) return;
    SDL_DestroyWindow(found->second.window);
    windows_.erase(found);
}

void SdlBackend::MoveSurface(SurfaceId surface, int x, int y, int width, int height) {
    DesktopWindow *window = Find(surface);
    if (window == nullptr) return;
    bool resized = window->description.width != width || window->description.height != height;
    window->description.x = x;
    window->description.y = y;
    window->description.width = width;
    window->description.height = height;
    if (resized)
        SDL_SetWindowSize(window->window, std::max(1, width) * scale_,
                          std::max(1, height) * scale_);
    PlaceOnDesktop(*window);
}

void SdlBackend::SetSurfaceState(SurfaceId surface, SurfaceState state) {
    DesktopWindow *window = Find(surface);
    if (window == nullptr || window->state == state) return;
    SurfaceState was = window->state;
    window->state = state;
    switch (state) {
    case SurfaceState::Hidden: SDL_HideWindow(window->window); break;
    case SurfaceState::Shown:
        if (was == SurfaceState::Minimized) SDL_RestoreWindow(window->window);
        if (window->description.owner != 0) PlaceOnDesktop(*window);
        SDL_ShowWindow(window->window);
        break;
    case SurfaceState::Minimized:
        if (was == SurfaceState::Hidden) SDL_ShowWindow(window->window);
        SDL_MinimizeWindow(window->window);
        break;
    }
}

void SdlBackend::ActivateSurface(SurfaceId surface) {
    DesktopWindow *window = Find(surface);
    if (window == nullptr) return;
    SDL_RaiseWindow(window->window);
    // Without a window manager nobody else hands out the keyboard. Fails harmlessly where the
    // desktop does not let a program take it (Wayland).
    if (window->state == SurfaceState::Shown) SDL_SetWindowInputFocus(window->window);
}

void SdlBackend::SetSurfaceTitle(SurfaceId surface, const std::string &title) {
    DesktopWindow *window = Find(surface);
    if (window == nullptr) return;
    window->description.title = title;
    SDL_SetWindowTitle(window->window, title.c_str());
}

void SdlBackend::SetSurfaceIcon(SurfaceId surface, const IconImage &icon) {
    DesktopWindow *window = Find(surface);
    if (window == nullptr || icon.width <= 0 || icon.height <= 0) return;
    // SDL only reads the pixels while it sets the icon.
    SDL_Surface *picture = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t *>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) return;
    SDL_SetWindowIcon(window->window, picture);
    SDL_FreeSurface(picture);
}

void SdlBackend::Present(SurfaceId surface, const Surface &pixels) {
    DesktopWindow *window = Find(surface);
    if (window == nullptr) return;
    SDL_Surface *target = SDL_GetWindowSurface(window->window);
    if (target == nullptr) return;
    // The band of rows that differ from what the desktop already shows.
    int first, last;
    std::vector<uint32_t> &before = window->presented;
    if (!ChangedRows(before, pixels, first, last)) return;
    if (!DrawScaled(pixels, scale_, target)) return;
    before = pixels.pixels;
    const SDL_Rect band{0, first * scale_, pixels.width * scale_, (last - first + 1) * scale_};
    SDL_UpdateWindowSurfaceRects(window->window, &band, 1);
}

} // namespace platform::sdl
