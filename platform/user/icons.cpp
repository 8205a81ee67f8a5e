// Icons and cursors. An icon resource is decoded from its two 1-bit masks; the backend shows it
// as the window icon. The cursor is always the desktop's arrow.
#include <map>

#include "platform/kernel/resources.h"
#include "platform/user/window.h"

namespace platform {

namespace {

constexpr HICON kFirstIcon = 0x0200;
constexpr HICON kApplicationIcon = 0x01FF; // the stock icon: no picture of its own
std::map<HICON, IconImage> Icons;
std::map<const ResourceEntry *, HICON> Loaded;

// Monochrome icon: a 14-byte header (format 1, 1; hot spot; width; height; bytes per row;
// planes; bits per pixel), then the AND mask and the XOR mask, top row first.
bool DecodeIcon(const BYTE *data, DWORD size, IconImage &image) {
    if (size < 14 || data[0] != 1 || data[1] != 1) return false;
    auto word = [data](int at) { return static_cast<int>(data[at] | (data[at + 1] << 8)); };
    int width = word(6), height = word(8), pitch = word(10);
    if (width <= 0 || height <= 0 || pitch * 8 < width) return false;
    DWORD maskSize = static_cast<DWORD>(pitch * height);
    if (size < 14 + 2 * maskSize) return false;
    const BYTE *andMask = data + 14, *xorMask = andMask + maskSize;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int bit = 0x80 >> (x % 8);
            bool transparent = andMask[y * pitch + x / 8] & bit;
            bool white = xorMask[y * pitch + x / 8] & bit;
            uint32_t pixel =
                transparent ? (white ? 0xFF000000u : 0u) : (white ? 0xFFFFFFFFu : 0xFF000000u);
            image.pixels[static_cast<size_t>(y) * width + x] = pixel;
        }
    }
    return true;
}

} // namespace

bool IconImageOf(HICON icon, IconImage &image) {
    auto found = Icons.find(icon);
    if (found == Icons.end()) return false;
    image = found->second;
    return true;
}

} // namespace platform

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (instance == 0) return IS_INTRESOURCE(name) ? platform::kApplicationIcon : 0;
    const ResourceEntry *entry = FindResourceEntry(instance, RT_ICON, 0, name);
    if (entry == nullptr) return 0;
    auto loaded = platform::Loaded.find(entry);
    if (loaded != platform::Loaded.end()) return loaded->second;
    platform::IconImage image;
    if (!platform::DecodeIcon(entry->Data, entry->Size, image)) return 0;
    HICON handle = static_cast<HICON>(platform::kFirstIcon + platform::Icons.size());
    platform::Icons[handle] = image;
    platform::Loaded[entry] = handle;
    return handle;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    // Only the stock cursors exist; the program asks for the arrow.
    if (instance != 0 || !IS_INTRESOURCE(name)) return 0;
    return static_cast<HCURSOR>(reinterpret_cast<uintptr_t>(name) & 0xFFFF);
}
