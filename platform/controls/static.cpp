// "static": a text, broken into lines at spaces where it is wider than the control.
#include "platform/controls/common.h"

namespace platform {

namespace {

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    Window *w = FindWindow(window);
    if (dc == 0 || w == nullptr) {
        EndPaint(window, &paint);
        return;
    }
    const Font &font = SystemFont();
    FillSolid(dc, 0, 0, w->clientWidth, w->clientHeight, GetSysColor(COLOR_WINDOW));
    COLORREF ink =
        IsWindowEnabled(window) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
    // Only the low four bits hold the alignment, so other style bits do not change it.
    DWORD align = w->style & 0x0F;
    const std::string &text = w->text;
    size_t at = 0;
    // Lines stop at the text's end or once the next line would start below the client area.
    for (int y = 0; at < text.size() && y < w->clientHeight; y += font.height) {
        // As many whole words as fit; a word wider than the line stands alone and is cut.
        size_t end = at, fit = at;
        // Example with 8-pixel characters, "ab cd ef" and a 50-pixel client: "ab" (16) fits, "ab
        // cd" (40) fits, "ab cd ef" (64) does not, so the line is "ab cd" and the next starts at
        // "ef".
        while (end < text.size()) {
            size_t next = text.find(' ', end + 1);
            if (next == std::string::npos) next = text.size();
            // The check on fit keeps the first word even when it alone is too wide, so each line
            // advances at least one word.
            if (font.TextWidth(text.data() + at, static_cast<int>(next - at)) > w->clientWidth &&
                fit > at)
                break;
            fit = end = next;
        }
        int count = static_cast<int>(fit - at);
        int width = font.TextWidth(text.data() + at, count);
        // A line wider than the client gives a negative x here, for centered and right-aligned
        // text alike.
        int x = align == SS_CENTER  ? (w->clientWidth - width) / 2
                : align == SS_RIGHT ? w->clientWidth - width
                                    : 0;
        DrawText8(dc, x, y, text.data() + at, count, ink);
        at = fit;
        while (at < text.size() && text[at] == ' ') ++at;
    }
    EndPaint(window, &paint);
}

} // namespace

LONG StaticProcedure(HWND window, UINT message, WORD wParam, LONG lParam) {
    switch (message) {
    case WM_PAINT: Paint(window); return 0;
    // Paint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT:
        // The default procedure takes the text; the control then repaints, since Paint draws the
        // window's text afresh each time.
        DefWindowProc(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, FALSE);
        return 1;
    case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace platform
