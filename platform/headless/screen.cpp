// The whole screen as a picture: every shown surface at its place, in stacking order, each
// captioned one under a caption bar with its title.
#include <algorithm>

#include "platform/gdi/draw.h"
#include "platform/headless/headless.h"

namespace platform {

namespace {
constexpr uint32_t kDesktop = 0x008080; // the desktop's teal
} // namespace

Image HeadlessBackend::CaptureScreen() {
    // The lock is held for the whole capture, so no present or surface change lands between
    // listing the surfaces and copying their pixels.
    std::lock_guard<std::mutex> guard(lock_);
    Surface screen;
    screen.Resize(options_.screenWidth, options_.screenHeight, kDesktop);
    std::vector<std::pair<SurfaceId, const SurfaceRecord *>> shown;
    for (auto &[id, record] : surfaces_)
        if (record.state == SurfaceState::Shown) shown.emplace_back(id, &record);
    // Drawing in ascending order paints the higher surfaces later, so they cover the ones beneath.
    std::sort(shown.begin(), shown.end(),
              [](auto &a, auto &b) { return a.second->order < b.second->order; });
    for (auto &[id, record] : shown) {
        const SurfaceDescription &description = record->description;
        if (description.kind == SurfaceKind::Captioned && description.captionHeight > 0) {
            DeviceContext context;
            context.surface = &screen;
            context.originX = description.x;
            // The origin sits captionHeight rows above the surface, so the caption lands directly
            // over the client picture; clipping to the whole screen lets a caption run past an
            // edge.
            context.originY = description.y - description.captionHeight;
            context.clip = {0, 0, screen.width, screen.height};
            HDC dc = CreateDeviceContext(context);
            bool active = id == active_;
            FillSolid(dc, 0, 0, description.width, description.captionHeight,
                      GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
            // A black rule starting at the caption's last row separates it from the window below.
            FillSolid(dc, 0, description.captionHeight - 1, description.width,
                      description.captionHeight, RGB(0, 0, 0));
            const Font &font = SystemFont();
            int width = font.TextWidth(description.title.data(),
                                       static_cast<int>(description.title.size()));
            // Centres the title: in a caption 200 pixels wide and 19 rows high, an 80-pixel title
            // in a 12-pixel font starts at (60, 3), the black row left out of the vertical
            // centring.
            DrawText8(dc, (description.width - width) / 2,
                      (description.captionHeight - 1 - font.height) / 2, description.title.data(),
                      static_cast<int>(description.title.size()),
                      active ? GetSysColor(COLOR_CAPTIONTEXT) : GetSysColor(COLOR_WINDOWTEXT));
            DeleteDeviceContext(dc);
        }
        for (int y = 0; y < record->pixels.height; ++y)
            for (int x = 0; x < record->pixels.width; ++x) {
                int sx = description.x + x, sy = description.y + y;
                // Pixels that fall off the screen are dropped, so a window partly outside still
                // shows its visible part.
                if (sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height)
                    screen.Set(sx, sy, record->pixels.At(x, y));
            }
    }
    Image image;
    image.width = screen.width;
    image.height = screen.height;
    // The screen's pixel buffer is moved into the picture rather than copied.
    image.pixels = std::move(screen.pixels);
    return image;
}

} // namespace platform
