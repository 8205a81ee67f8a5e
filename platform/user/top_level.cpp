// Top-level windows and their surfaces: where the client area lies inside the window
// rectangle and inside the surface, and what the backend is told of the surface.
#include <algorithm>

#include "platform/user/window.h"

namespace platform {

// Client area of a top-level window inside its window rectangle and inside its surface.
void LayOutTopLevel(Window &window) {
    int width = window.rect.right - window.rect.left;
    int height = window.rect.bottom - window.rect.top;
    window.frameInSurface = false;
    window.clientLeft = window.clientTop = 0;
    if ((window.style & WS_CAPTION) == WS_CAPTION) {
        // The desktop draws the caption and the frame: the surface is the client area.
        window.clientTop = kCaptionHeight;
    } else if (window.style & (WS_DLGFRAME | WS_BORDER)) {
        window.frameInSurface = true;
        window.clientLeft = window.clientTop = (window.style & WS_DLGFRAME) ? kDialogFrame : 1;
    }
    window.clientWidth = std::max(0, width - (window.frameInSurface ? 2 * window.clientLeft : 0));
    window.clientHeight =
        std::max(0, height - window.clientTop - (window.frameInSurface ? window.clientTop : 0));
    window.surfaceClientX = window.frameInSurface ? window.clientLeft : 0;
    window.surfaceClientY = window.frameInSurface ? window.clientTop : 0;
}

// Surface geometry as the backend sees it: position on the screen and size.
SurfaceDescription DescriptionOf(const Window &window) {
    SurfaceDescription description;
    bool captioned = !window.frameInSurface && window.clientTop > 0;
    description.kind = captioned ? SurfaceKind::Captioned : SurfaceKind::Popup;
    description.x = window.rect.left;
    description.y = window.rect.top + (captioned ? window.clientTop : 0);
    description.width =
        window.frameInSurface ? window.rect.right - window.rect.left : window.clientWidth;
    description.height =
        window.frameInSurface ? window.rect.bottom - window.rect.top : window.clientHeight;
    description.captionHeight = captioned ? window.clientTop : 0;
    description.title = window.text;
    return description;
}

void ResizeTopLevel(Window &window) {
    LayOutTopLevel(window);
    SurfaceDescription description = DescriptionOf(window);
    window.pixels->Resize(description.width, description.height, 0xFFFFFF);
    window.frameDirty = window.frameInSurface;
    if (window.surface != 0)
        CurrentBackend().MoveSurface(window.surface, description.x, description.y,
                                     description.width, description.height);
}

} // namespace platform
