// "edit": a single-line text field. Typing, a selection made with the keys or the mouse, a
// blinking caret, the desktop's clipboard, and horizontal scrolling of text wider than the
// field.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/controls/common.h"

namespace platform {

namespace {

constexpr UINT kBlinkTimer = 1;

struct EditState : ControlState {
    std::string text;
    int limit = EDIT_TEXT_LIMIT;
    int anchor = 0, caret = 0; // the selection runs from anchor to caret
    int scroll = 0;            // pixels of text hidden at the left
    bool focused = false;
    bool caretShown = true;
    bool dragging = false;
    // Where each character starts: offsets[i] is the width of the first i characters, so that
    // painting, moving the caret and hit testing never walk the whole of a long text.
    std::vector<int> offsets{0};
    const Font *font = nullptr; // the font the offsets were measured in
    int overhang = 0;           // the most any glyph's ink reaches past its advance, either side

    int SelStart() const { return std::min(anchor, caret); }
    int SelEnd() const { return std::max(anchor, caret); }
};

// Measures the text again from character `from` on, after a change there.
void Measure(EditState &s, int from) {
    const Font &font = SystemFont();
    if (s.font != &font) {
        s.font = &font;
        s.overhang = 0;
        for (int c = 0; c < 256; ++c) {
            const Glyph &g = font.GlyphFor(static_cast<BYTE>(c));
            s.overhang = std::max({s.overhang, -g.left, g.left + g.width - g.advance});
        }
        from = 0;
    }
    int length = static_cast<int>(s.text.size());
    from = std::clamp(from, 0, length);
    s.offsets.resize(static_cast<size_t>(length) + 1);
    for (int i = from; i < length; ++i)
        s.offsets[static_cast<size_t>(i) + 1] =
            s.offsets[static_cast<size_t>(i)] +
            font.GlyphFor(static_cast<BYTE>(s.text[static_cast<size_t>(i)])).advance;
}

struct Layout {
    int left, top, width; // where text shows, in client pixels
};

Layout LayoutOf(HWND window) {
    Window *w = FindWindow(window);
    int border = (w->style & WS_BORDER) ? 1 : 0;
    int left = border + 2;
    int width = std::max(1, w->clientWidth - 2 * left);
    int top = std::max(0, (w->clientHeight - SystemFont().height) / 2);
    return {left, top, width};
}

// The offsets, measured anew if the system font was replaced since.
const std::vector<int> &OffsetsOf(EditState &s) {
    if (s.font != &SystemFont()) Measure(s, 0);
    return s.offsets;
}

// The width of the first `count` characters.
int TextWidth(EditState &s, int count) {
    return OffsetsOf(s)[static_cast<size_t>(count)];
}

// The character boundary nearest to an x position of the client area: the first character
// whose middle (rounded up) lies right of it. Advances are never negative, so these middles
// only grow and a binary search finds it.
int IndexAt(HWND window, EditState &s, int x) {
    Layout layout = LayoutOf(window);
    int target = x - layout.left + s.scroll;
    int length = static_cast<int>(s.text.size());
    const std::vector<int> &offsets = OffsetsOf(s);
    auto middle = [&](int i) {
        int start = offsets[static_cast<size_t>(i)];
        int advance = offsets[static_cast<size_t>(i) + 1] - start;
        return start + advance / 2 + (advance % 2);
    };
    int low = 0, high = length;
    while (low < high) {
        int mid = low + (high - low) / 2;
        if (target < middle(mid))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void KeepCaretVisible(HWND window, EditState &s) {
    Layout layout = LayoutOf(window);
    int caretX = TextWidth(s, s.caret);
    if (caretX - s.scroll > layout.width - 1) s.scroll = caretX - layout.width + 1;
    if (caretX < s.scroll) s.scroll = caretX;
    // No empty room at the right while text is scrolled away at the left.
    int total = TextWidth(s, static_cast<int>(s.text.size()));
    if (s.scroll > 0 && total - s.scroll < layout.width - 1)
        s.scroll = std::max(0, total - layout.width + 1);
}

void Changed(HWND window, EditState &s) {
    KeepCaretVisible(window, s);
    s.caretShown = true; // the caret shows at once after every move
    InvalidateRect(window, nullptr, FALSE);
}

// Replaces the selection by text, as much of it as the limit lets in.
void ReplaceSelection(HWND window, EditState &s, const std::string &insert) {
    int start = s.SelStart(), end = s.SelEnd();
    int room = s.limit - (static_cast<int>(s.text.size()) - (end - start));
    std::string piece = insert.substr(0, static_cast<size_t>(std::max(0, room)));
    bool changed = end > start || !piece.empty();
    s.text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), piece);
    Measure(s, start);
    s.anchor = s.caret = start + static_cast<int>(piece.size());
    Changed(window, s);
    if (piece.size() < insert.size()) Notify(window, EN_MAXTEXT);
    if (changed) Notify(window, EN_CHANGE);
}

void Copy(EditState &s) {
    if (s.SelEnd() > s.SelStart())
        CurrentBackend().SetClipboardText(Utf8FromText(s.text.substr(
            static_cast<size_t>(s.SelStart()), static_cast<size_t>(s.SelEnd() - s.SelStart()))));
}

void Paste(HWND window, EditState &s) {
    std::string text = TextFromUtf8(CurrentBackend().ClipboardText());
    // A one-line field takes the first line only.
    size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
    // The other control characters cannot be typed either; they would only confuse.
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return static_cast<unsigned char>(c) < 32; }),
               text.end());
    if (!text.empty() || s.SelEnd() > s.SelStart()) ReplaceSelection(window, s, text);
}

bool IsWordCharacter(char c) {
    return c != ' ' && c != '\t';
}

int WordLeft(const EditState &s, int from) {
    while (from > 0 && !IsWordCharacter(s.text[static_cast<size_t>(from - 1)])) --from;
    while (from > 0 && IsWordCharacter(s.text[static_cast<size_t>(from - 1)])) --from;
    return from;
}

int WordRight(const EditState &s, int from) {
    int length = static_cast<int>(s.text.size());
    while (from < length && IsWordCharacter(s.text[static_cast<size_t>(from)])) ++from;
    while (from < length && !IsWordCharacter(s.text[static_cast<size_t>(from)])) ++from;
    return from;
}

void KeyDown(HWND window, EditState &s, WORD key) {
    bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    int length = static_cast<int>(s.text.size());
    auto moveTo = [&](int position) {
        s.caret = std::clamp(position, 0, length);
        if (!shift) s.anchor = s.caret;
        Changed(window, s);
    };
    switch (key) {
    case VK_LEFT:
        if (!shift && s.SelEnd() > s.SelStart() && !control)
            moveTo(s.SelStart());
        else
            moveTo(control ? WordLeft(s, s.caret) : s.caret - 1);
        break;
    case VK_RIGHT:
        if (!shift && s.SelEnd() > s.SelStart() && !control)
            moveTo(s.SelEnd());
        else
            moveTo(control ? WordRight(s, s.caret) : s.caret + 1);
        break;
    case VK_HOME: moveTo(0); break;
    case VK_END: moveTo(length); break;
    case VK_DELETE:
        if (shift) {
            SendMessage(window, WM_CUT, 0, 0);
        } else if (s.SelEnd() > s.SelStart()) {
            ReplaceSelection(window, s, "");
        } else if (s.caret < length) {
            s.anchor = s.caret + 1;
            ReplaceSelection(window, s, "");
        }
        break;
    case VK_INSERT:
        if (control)
            SendMessage(window, WM_COPY, 0, 0);
        else if (shift)
            SendMessage(window, WM_PASTE, 0, 0);
        break;
    default:
        if (!control || shift) break;
        if (key == 'C') SendMessage(window, WM_COPY, 0, 0);
        if (key == 'X') SendMessage(window, WM_CUT, 0, 0);
        if (key == 'V') SendMessage(window, WM_PASTE, 0, 0);
        if (key == 'A') {
            s.anchor = 0;
            s.caret = length;
            Changed(window, s);
        }
        break;
    }
}

void Character(HWND window, EditState &s, BYTE c) {
    if (c == 8) {
        if (s.SelEnd() == s.SelStart()) {
            if (s.caret == 0) return;
            s.anchor = s.caret - 1;
        }
        ReplaceSelection(window, s, "");
        return;
    }
    // Tab, Enter, Escape and the Ctrl letters insert nothing in a one-line field.
    if (c < 32 || c == 127) return;
    ReplaceSelection(window, s, std::string(1, static_cast<char>(c)));
}

// Draws those of the characters from `from` to `to` whose ink may reach into the columns from
// left to right (exclusive); the pen starts at x0. Both ends come from binary searches over the
// offsets, widened by the font's overhang, so a long text costs only what shows of it.
void DrawVisible(HDC dc, EditState &s, int x0, int y, int from, int to, int left, int right,
                 COLORREF color) {
    const std::vector<int> &offsets = OffsetsOf(s);
    auto begin = offsets.begin();
    int first = static_cast<int>(
        std::upper_bound(begin + from + 1, begin + to + 1, left - x0 - s.overhang) - begin - 1);
    int end = static_cast<int>(std::lower_bound(begin + from, begin + to, right - x0 + s.overhang) -
                               begin);
    if (first < end)
        DrawText8(dc, x0 + offsets[static_cast<size_t>(first)], y, s.text.data() + first,
                  end - first, color);
}

void Paint(HWND window, EditState &s) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    Window *w = FindWindow(window);
    if (dc == 0 || w == nullptr) {
        EndPaint(window, &paint);
        return;
    }
    const Font &font = SystemFont();
    Layout layout = LayoutOf(window);
    int width = w->clientWidth, height = w->clientHeight;
    COLORREF background = GetSysColor(COLOR_WINDOW);
    COLORREF ink =
        IsWindowEnabled(window) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
    FillSolid(dc, 0, 0, width, height, background);
    int x0 = layout.left - s.scroll;
    // Text shows between the margins painted over below.
    int shownLeft = layout.left - 1, shownRight = width - layout.left + 1;
    DrawVisible(dc, s, x0, layout.top, 0, static_cast<int>(s.text.size()), shownLeft, shownRight,
                ink);
    // The selection shows only while the field has the focus.
    if (s.focused && s.SelEnd() > s.SelStart()) {
        int from = x0 + TextWidth(s, s.SelStart()), to = x0 + TextWidth(s, s.SelEnd());
        FillSolid(dc, from, layout.top, to, layout.top + font.height, GetSysColor(COLOR_HIGHLIGHT));
        DrawVisible(dc, s, x0, layout.top, s.SelStart(), s.SelEnd(), shownLeft, shownRight,
                    GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    if (s.focused && s.caretShown) {
        // The caret inverts what is under it, so it shows on the selection too.
        int x = x0 + TextWidth(s, s.caret);
        if (x >= layout.left - 1 && x < layout.left + layout.width + 1)
            for (int y = layout.top; y < layout.top + font.height; ++y)
                SetPixel(dc, static_cast<INT16>(x), static_cast<INT16>(y),
                         GetPixel(dc, static_cast<INT16>(x), static_cast<INT16>(y)) ^ 0x00FFFFFF);
    }
    // Margins over any text that ran into them, then the border.
    FillSolid(dc, 0, 0, layout.left - 1, height, background);
    FillSolid(dc, width - layout.left + 1, 0, width, height, background);
    if (w->style & WS_BORDER) FrameSolid(dc, 0, 0, width, height, GetSysColor(COLOR_WINDOWFRAME));
    EndPaint(window, &paint);
}

// The messages, one function each (or for a group).

LONG OnCreate(HWND window) {
    std::string initial = TextOf(window);
    EditState *s = CreateState<EditState>(window);
    s->text = initial.substr(0, static_cast<size_t>(s->limit));
    Measure(*s, 0);
    return 0;
}

LONG OnSetText(HWND window, EditState &s, LONG lParam) {
    const char *text = static_cast<const char *>(ParamPointer(lParam));
    s.text = std::string(text != nullptr ? text : "").substr(0, static_cast<size_t>(s.limit));
    Measure(s, 0);
    s.anchor = s.caret = 0;
    s.scroll = 0;
    Changed(window, s);
    Notify(window, EN_CHANGE);
    return 1;
}

LONG OnGetText(const EditState &s, WORD size, LONG lParam) {
    char *buffer = static_cast<char *>(ParamPointer(lParam));
    if (buffer == nullptr || size == 0) return 0;
    size_t count = std::min<size_t>(s.text.size(), size - 1u);
    std::memcpy(buffer, s.text.data(), count);
    buffer[count] = '\0';
    return static_cast<LONG>(count);
}

LONG OnGetSel(const EditState &s) {
    return MAKELONG(static_cast<WORD>(s.SelStart()), static_cast<WORD>(s.SelEnd()));
}

LONG OnSetSel(HWND window, EditState &s, LONG lParam) {
    // Both ends are clamped to the text: 32000 (or any large value) means its end.
    int length = static_cast<int>(s.text.size());
    s.anchor = std::min<int>(LOWORD(lParam), length);
    s.caret = std::min<int>(HIWORD(lParam), length);
    Changed(window, s);
    return 1;
}

void OnLimitText(EditState &s, WORD limit) {
    s.limit = (limit == 0 || limit > EDIT_TEXT_LIMIT) ? EDIT_TEXT_LIMIT : limit;
}

// WM_CLEAR, and WM_CUT after the copy.
void DeleteSelection(HWND window, EditState &s) {
    if (s.SelEnd() > s.SelStart()) ReplaceSelection(window, s, "");
}

void OnSetFocus(HWND window, EditState &s) {
    s.focused = true;
    s.caretShown = true;
    if (CaretBlinks()) SetTimer(window, kBlinkTimer, GetCaretBlinkTime(), 0);
    InvalidateRect(window, nullptr, FALSE);
    Notify(window, EN_SETFOCUS);
}

// The button is up, or the focus went elsewhere: a drag ends.
void EndDrag(HWND window, EditState &s) {
    if (!s.dragging) return;
    s.dragging = false;
    if (GetCapture() == window) ReleaseCapture();
}

void OnKillFocus(HWND window, EditState &s) {
    s.focused = false;
    KillTimer(window, kBlinkTimer);
    EndDrag(window, s);
    InvalidateRect(window, nullptr, FALSE);
    Notify(window, EN_KILLFOCUS);
}

void OnTimer(HWND window, EditState &s, WORD id) {
    if (id == kBlinkTimer && s.focused) {
        s.caretShown = !s.caretShown;
        InvalidateRect(window, nullptr, FALSE);
    }
}

int PointerX(LONG lParam) {
    return static_cast<INT16>(LOWORD(lParam));
}

void OnButtonDown(HWND window, WORD keys, LONG lParam) {
    if (GetFocus() != window) SetFocus(window);
    // Taking the focus runs other code first, which may have destroyed the field.
    EditState *s = StateOf<EditState>(window);
    if (s == nullptr) return;
    s->caret = IndexAt(window, *s, PointerX(lParam));
    if (!(keys & MK_SHIFT)) s->anchor = s->caret;
    s->dragging = true;
    SetCapture(window);
    Changed(window, *s);
}

void OnMouseMove(HWND window, EditState &s, LONG lParam) {
    if (s.dragging) {
        s.caret = IndexAt(window, s, PointerX(lParam));
        Changed(window, s);
    }
}

// Selects the word under the pointer.
void OnDoubleClick(HWND window, EditState &s, LONG lParam) {
    int at = IndexAt(window, s, PointerX(lParam));
    int start = at, end = at, length = static_cast<int>(s.text.size());
    while (start > 0 && IsWordCharacter(s.text[static_cast<size_t>(start - 1)])) --start;
    while (end < length && IsWordCharacter(s.text[static_cast<size_t>(end)])) ++end;
    s.anchor = start;
    s.caret = end;
    Changed(window, s);
}

} // namespace

LONG EditProcedure(HWND window, UINT message, WORD wParam, LONG lParam) {
    EditState *s = StateOf<EditState>(window);
    if (s == nullptr && message != WM_CREATE) return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: return OnCreate(window);
    case WM_PAINT: Paint(window, *s); return 0;
    case WM_ERASEBKGND: return 1; // painting covers everything
    case WM_SETTEXT: return OnSetText(window, *s, lParam);
    case WM_GETTEXT: return OnGetText(*s, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LONG>(s->text.size());
    case EM_GETSEL: return OnGetSel(*s);
    case EM_SETSEL: return OnSetSel(window, *s, lParam);
    case EM_LIMITTEXT: OnLimitText(*s, wParam); return 0;
    case WM_KEYDOWN: KeyDown(window, *s, wParam); return 0;
    case WM_CHAR: Character(window, *s, static_cast<BYTE>(wParam)); return 0;
    case WM_COPY: Copy(*s); return 0;
    case WM_CUT:
        Copy(*s);
        DeleteSelection(window, *s);
        return 0;
    case WM_CLEAR: DeleteSelection(window, *s); return 0;
    case WM_PASTE: Paste(window, *s); return 0;
    case WM_SETFOCUS: OnSetFocus(window, *s); return 0;
    case WM_KILLFOCUS: OnKillFocus(window, *s); return 0;
    case WM_TIMER: OnTimer(window, *s, wParam); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(window, wParam, lParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(window, *s, lParam); return 0;
    case WM_LBUTTONUP: EndDrag(window, *s); return 0;
    case WM_LBUTTONDBLCLK: OnDoubleClick(window, *s, lParam); return 0;
    case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace platform
