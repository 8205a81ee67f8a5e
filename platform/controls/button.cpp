// "button": push buttons (the default one with a thicker frame), radio buttons that the parent
// marks, and check boxes that turn their own mark over. A click is a press and a release
// inside the button, with the mouse or the Space key; it reaches the parent as BN_CLICKED.
#include "platform/controls/common.h"

namespace platform {

namespace {

constexpr int kBoxSize = 12; // the radio circle and the check box square

struct ButtonState : ControlState {
    UINT check = 0;
    bool pushed = false; // drawn pressed
    bool focused = false;
    bool tracking = false; // the mouse button went down on it and is still down
    bool spaceDown = false;
};

DWORD KindOf(HWND window) {
    return StyleOf(window) & 0x0F;
}

bool IsPush(DWORD kind) {
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

void Click(HWND window) {
    if (KindOf(window) == BS_AUTOCHECKBOX) {
        if (ButtonState *s = StateOf<ButtonState>(window)) {
            s->check = s->check ? 0 : 1;
            InvalidateRect(window, nullptr, FALSE);
        }
    }
    Notify(window, BN_CLICKED);
}

void PaintPush(HDC dc, const Window &w, const ButtonState &s, bool enabled) {
    int width = w.clientWidth, height = w.clientHeight;
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME), face = GetSysColor(COLOR_BTNFACE);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = RGB(255, 255, 255);
    FillSolid(dc, 0, 0, width, height, GetSysColor(COLOR_WINDOW));
    // A frame with its corners left out, twice for the default button.
    int frame = (w.style & 0x0F) == BS_DEFPUSHBUTTON ? 2 : 1;
    FillSolid(dc, 1, 0, width - 1, height, black);
    FillSolid(dc, 0, 1, width, height - 1, black);
    int l = frame, t = frame, r = width - frame, b = height - frame;
    FillSolid(dc, l, t, r, b, face);
    if (s.pushed) {
        FillSolid(dc, l, t, r, t + 1, shadow);
        FillSolid(dc, l, t, l + 1, b, shadow);
    } else {
        FillSolid(dc, l, t, r - 1, t + 2, light);
        FillSolid(dc, l, t, l + 2, b - 1, light);
        FillSolid(dc, l + 1, b - 2, r, b, shadow);
        FillSolid(dc, r - 2, t + 1, r, b, shadow);
    }
    const Font &font = SystemFont();
    const std::string &text = w.text;
    int textWidth = font.TextWidth(text.data(), static_cast<int>(text.size()));
    int x = (width - textWidth) / 2 + (s.pushed ? 1 : 0);
    int y = (height - font.height) / 2 + (s.pushed ? 1 : 0);
    DrawText8(dc, x, y, text.data(), static_cast<int>(text.size()),
              enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
    if (s.focused) FrameDotted(dc, x - 2, y, x + textWidth + 2, y + font.height, black);
}

void PaintMark(HDC dc, const Window &w, const ButtonState &s, bool enabled, bool radio) {
    int width = w.clientWidth, height = w.clientHeight;
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME), white = GetSysColor(COLOR_WINDOW);
    FillSolid(dc, 0, 0, width, height, white);
    int top = (height - kBoxSize) / 2;
    if (radio) {
        // A circle, and a dot inside when marked; s.pushed shades it while it is pressed.
        for (int y = 0; y < kBoxSize; ++y) {
            for (int x = 0; x < kBoxSize; ++x) {
                int dx = 2 * x + 1 - kBoxSize, dy = 2 * y + 1 - kBoxSize;
                int distance = dx * dx + dy * dy; // in half pixels, squared
                int outer = kBoxSize * kBoxSize, inner = (kBoxSize - 2) * (kBoxSize - 2);
                if (distance <= outer && distance > inner - 4)
                    PutPixel(dc, x, top + y, black);
                else if (distance <= inner - 4)
                    PutPixel(dc, x, top + y, s.pushed ? GetSysColor(COLOR_BTNFACE) : white);
                if (s.check && distance <= 24) PutPixel(dc, x, top + y, black);
            }
        }
    } else {
        if (s.pushed)
            FillSolid(dc, 1, top + 1, kBoxSize - 1, top + kBoxSize - 1, GetSysColor(COLOR_BTNFACE));
        FrameSolid(dc, 0, top, kBoxSize, top + kBoxSize, black);
        if (s.check) {
            for (int i = 2; i < kBoxSize - 2; ++i) {
                PutPixel(dc, i, top + i, black);
                PutPixel(dc, kBoxSize - 1 - i, top + i, black);
            }
        }
    }
    const Font &font = SystemFont();
    const std::string &text = w.text;
    int x = kBoxSize + 4, y = (height - font.height) / 2;
    DrawText8(dc, x, y, text.data(), static_cast<int>(text.size()),
              enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
    if (s.focused)
        FrameDotted(dc, x - 1, y,
                    x + font.TextWidth(text.data(), static_cast<int>(text.size())) + 1,
                    y + font.height, black);
}

void Paint(HWND window, const ButtonState &s) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    Window *w = FindWindow(window);
    if (dc != 0 && w != nullptr) {
        DWORD kind = w->style & 0x0F;
        // Greyed only when disabled itself: a modal dialog disables the owner, not its look.
        bool enabled = IsWindowEnabled(window) != 0;
        if (IsPush(kind))
            PaintPush(dc, *w, s, enabled);
        else
            PaintMark(dc, *w, s, enabled, kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
    }
    EndPaint(window, &paint);
}

void SetPushed(HWND window, ButtonState &s, bool pushed) {
    if (s.pushed == pushed) return;
    s.pushed = pushed;
    InvalidateRect(window, nullptr, FALSE);
}

// The messages, one function each (or for a group).

LONG OnSetText(HWND window, WORD wParam, LONG lParam) {
    DefWindowProc(window, WM_SETTEXT, wParam, lParam);
    InvalidateRect(window, nullptr, FALSE);
    return 1;
}

void OnSetFocus(HWND window, ButtonState &s) {
    s.focused = true;
    InvalidateRect(window, nullptr, FALSE);
}

void OnKillFocus(HWND window, ButtonState &s) {
    s.focused = false;
    s.spaceDown = false;
    if (s.tracking) {
        s.tracking = false;
        if (GetCapture() == window) ReleaseCapture();
    }
    s.pushed = false;
    InvalidateRect(window, nullptr, FALSE);
}

// A press, or the second of a double click: both push the button.
void OnButtonDown(HWND window) {
    if (GetFocus() != window) SetFocus(window);
    // Taking the focus runs other code first, which may have destroyed the button.
    ButtonState *s = StateOf<ButtonState>(window);
    if (s == nullptr) return;
    SetCapture(window);
    s->tracking = true;
    SetPushed(window, *s, true);
}

// While the button is held, it shows pushed only with the pointer over it.
void OnMouseMove(HWND window, ButtonState &s, LONG lParam) {
    if (!s.tracking) return;
    Window *w = FindWindow(window);
    INT16 x = static_cast<INT16>(LOWORD(lParam)), y = static_cast<INT16>(HIWORD(lParam));
    SetPushed(window, s, x >= 0 && y >= 0 && x < w->clientWidth && y < w->clientHeight);
}

void OnButtonUp(HWND window, ButtonState &s) {
    if (!s.tracking) return;
    // Released outside, the press does nothing.
    bool inside = s.pushed;
    s.tracking = false;
    if (GetCapture() == window) ReleaseCapture();
    SetPushed(window, s, false);
    if (inside) Click(window);
}

// Space pushes the button (not again while held down: bit 30 marks a repeat) and clicks it
// when released.
void OnKeyDown(HWND window, ButtonState &s, WORD key, LONG lParam) {
    if (key == VK_SPACE && !(static_cast<DWORD>(lParam) & (1u << 30)) && !s.tracking) {
        s.spaceDown = true;
        SetPushed(window, s, true);
    }
}

void OnKeyUp(HWND window, ButtonState &s, WORD key) {
    if (key == VK_SPACE && s.spaceDown) {
        s.spaceDown = false;
        SetPushed(window, s, false);
        Click(window);
    }
}

void OnSetCheck(HWND window, ButtonState &s, WORD check) {
    if (s.check != check) {
        s.check = check;
        InvalidateRect(window, nullptr, FALSE);
    }
}

LONG OnGetState(const ButtonState &s) {
    return static_cast<LONG>(s.check | (s.pushed ? 4 : 0) | (s.focused ? 8 : 0));
}

void OnSetStyle(HWND window, WORD style, LONG lParam) {
    Window *w = FindWindow(window);
    w->style = (w->style & ~0x0Fu) | (style & 0x0F);
    if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
}

LONG OnGetDialogCode(HWND window) {
    DWORD kind = KindOf(window);
    if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    return DLGC_BUTTON;
}

} // namespace

LONG ButtonProcedure(HWND window, UINT message, WORD wParam, LONG lParam) {
    ButtonState *s = StateOf<ButtonState>(window);
    if (s == nullptr && message != WM_CREATE) return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: CreateState<ButtonState>(window); return 0;
    case WM_PAINT: Paint(window, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: return OnSetText(window, wParam, lParam);
    case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_SETFOCUS: OnSetFocus(window, *s); return 0;
    case WM_KILLFOCUS: OnKillFocus(window, *s); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(window); return 0;
    case WM_MOUSEMOVE: OnMouseMove(window, *s, lParam); return 0;
    case WM_LBUTTONUP: OnButtonUp(window, *s); return 0;
    case WM_KEYDOWN: OnKeyDown(window, *s, wParam, lParam); return 0;
    case WM_KEYUP: OnKeyUp(window, *s, wParam); return 0;
    case BM_GETCHECK: return s->check;
    case BM_SETCHECK: OnSetCheck(window, *s, wParam); return 0;
    case BM_GETSTATE: return OnGetState(*s);
    case BM_SETSTATE: SetPushed(window, *s, wParam != 0); return 0;
    case BM_SETSTYLE: OnSetStyle(window, wParam, lParam); return 0;
    case WM_GETDLGCODE: return OnGetDialogCode(window);
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace platform
