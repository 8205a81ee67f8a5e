/*
 * Keeps a fixed table of heap-allocated display contexts, with each handle equal to kFirstDC plus
 * its slot index so that a handle maps back by subtraction. Creation takes the lowest free slot,
 * lookup rejects handles outside the range, and deletion frees and clears the slot.
 */
#include "platform/gdi/dc.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

// Display contexts live only between GetDC/BeginPaint and their release, so few exist at once.
constexpr HDC kFirstDC = 0x0100;
constexpr int kMaxDCs = 64;
DeviceContext *Contexts[kMaxDCs];

} // namespace

// When the rectangles do not overlap, the result has right <= left or bottom <= top, and loops
// over it do nothing.
PixelRect Intersect(const PixelRect &a, const PixelRect &b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

HDC CreateDeviceContext(const DeviceContext &context) {
    for (int i = 0; i < kMaxDCs; ++i) {
        if (Contexts[i] == nullptr) {
            Contexts[i] = new DeviceContext(context);
            // Example: slot 3 gives handle 0x0103.
            return static_cast<HDC>(kFirstDC + i);
        }
    }
    return 0;
}

DeviceContext *FindDeviceContext(HDC dc) {
    if (dc < kFirstDC || dc >= kFirstDC + kMaxDCs) return nullptr;
    return Contexts[dc - kFirstDC];
}

void DeleteDeviceContext(HDC dc) {
    if (FindDeviceContext(dc) == nullptr) return;
    delete Contexts[dc - kFirstDC];
    Contexts[dc - kFirstDC] = nullptr;
}

} // namespace platform
