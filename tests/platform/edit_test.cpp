// The "edit" control: keys, typing, the clipboard, the mouse, notifications and limits. The
// font is the synthetic one, 7 pixels a character, so positions are easy to name; only the
// full field at the end is shown in the system font, whose glyphs differ in width.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>

#include "tests/platform/fixture.h"

namespace {

using platform::HeadlessBackend;
using platform::kModControl;
using platform::kModShift;

constexpr int kLeft = 3; // where the text starts inside a bordered field
constexpr int kChar = 7;

class Edit : public test::Desktop {
protected:
    Edit() : Desktop(HeadlessBackend::Options{7, 16}) {}
    void SetUp() override {
        Desktop::SetUp();
        top = MakeTopLevel();
        edit = MakeChild(top, "edit", "", WS_BORDER | ES_AUTOHSCROLL, 1002, 10, 10, 200, 24);
        SetFocus(edit);
        Pump();
        test::Log().clear();
    }
    std::string Text() {
        char buffer[32767];
        GetWindowText(edit, buffer, sizeof buffer);
        return buffer;
    }
    std::pair<int, int> Selection() {
        LONG selection = SendMessage(edit, EM_GETSEL, 0, 0);
        return {LOWORD(selection), HIWORD(selection)};
    }
    void Select(int start, int end) { SendMessage(edit, EM_SETSEL, 0, MAKELONG(start, end)); }
    HWND top = 0, edit = 0;
};

struct KeyCase {
    const char *what;
    const char *text;
    int anchor, caret; // before: EM_SETSEL low and high word
    std::function<void(HeadlessBackend &)> input;
    const char *after;
    int start, end; // EM_GETSEL afterwards
};

class EditKeys : public Edit, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeys, ChangeTextAndSelection) {
    const KeyCase &c = GetParam();
    SetWindowText(edit, c.text);
    Select(c.anchor, c.caret);
    c.input(*backend);
    Pump();
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(Selection(), std::make_pair(c.start, c.end));
}

auto Keys(std::vector<std::pair<WORD, BYTE>> keys) {
    return [keys](HeadlessBackend &b) {
        for (auto [key, modifiers] : keys) b.Press(key, modifiers);
    };
}
auto Typed(const char *text) {
    return [text](HeadlessBackend &b) { b.Type(text); };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditKeys,
    ::testing::Values(
        KeyCase{"type at the end", "ab", 2, 2, Typed("c"), "abc", 3, 3},
        KeyCase{"type over a selection", "abcd", 1, 3, Typed("X"), "aXd", 2, 2},
        KeyCase{"backspace", "abc", 3, 3, Keys({{VK_BACK, 0}}), "ab", 2, 2},
        KeyCase{"backspace a selection", "abcd", 0, 2, Keys({{VK_BACK, 0}}), "cd", 0, 0},
        KeyCase{"backspace at the start", "abc", 0, 0, Keys({{VK_BACK, 0}}), "abc", 0, 0},
        KeyCase{"delete", "abc", 0, 0, Keys({{VK_DELETE, 0}}), "bc", 0, 0},
        KeyCase{"delete at the end", "abc", 3, 3, Keys({{VK_DELETE, 0}}), "abc", 3, 3},
        KeyCase{"left", "abc", 3, 3, Keys({{VK_LEFT, 0}}), "abc", 2, 2},
        KeyCase{"left at the start", "abc", 0, 0, Keys({{VK_LEFT, 0}}), "abc", 0, 0},
        KeyCase{"left ends a selection at its start", "abcd", 1, 3, Keys({{VK_LEFT, 0}}), "abcd", 1,
                1},
        KeyCase{"right ends a selection at its end", "abcd", 1, 3, Keys({{VK_RIGHT, 0}}), "abcd", 3,
                3},
        KeyCase{"shift left twice", "abc", 3, 3, Keys({{VK_LEFT, kModShift}, {VK_LEFT, kModShift}}),
                "abc", 1, 3},
        KeyCase{"shift right back over the anchor", "abc", 1, 1,
                Keys({{VK_LEFT, kModShift}, {VK_RIGHT, kModShift}, {VK_RIGHT, kModShift}}), "abc",
                1, 2},
        KeyCase{"home", "abc", 2, 2, Keys({{VK_HOME, 0}}), "abc", 0, 0},
        KeyCase{"end", "abc", 1, 1, Keys({{VK_END, 0}}), "abc", 3, 3},
        KeyCase{"shift home", "abc", 2, 2, Keys({{VK_HOME, kModShift}}), "abc", 0, 2},
        KeyCase{"shift end", "abc", 1, 1, Keys({{VK_END, kModShift}}), "abc", 1, 3},
        KeyCase{"ctrl left to the word start", "ab cd", 5, 5, Keys({{VK_LEFT, kModControl}}),
                "ab cd", 3, 3},
        KeyCase{"ctrl a selects all", "abc", 1, 1, Keys({{'A', kModControl}}), "abc", 0, 3},
        KeyCase{"tab inserts nothing", "abc", 3, 3, Keys({{VK_TAB, 0}}), "abc", 3, 3},
        KeyCase{"enter inserts nothing", "abc", 3, 3, Keys({{VK_RETURN, 0}}), "abc", 3, 3},
        KeyCase{"escape inserts nothing", "abc", 3, 3, Keys({{VK_ESCAPE, 0}}), "abc", 3, 3},
        KeyCase{"latin-1 keeps its code, the rest is ?", "", 0, 0, Typed("\xc3\xa9\xe2\x86\x92"),
                "\xe9?", 2, 2}));

TEST_F(Edit, SetSelClampsBothEndsToTheText) {
    SetWindowText(edit, "CuSO4");
    Select(0, 32000);
    EXPECT_EQ(Selection(), std::make_pair(0, 5));
    Select(40000, 2);
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
    SetWindowText(edit, "H2O"); // new text: caret at the start, no selection
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

struct ClipboardCase {
    const char *what;
    const char *text;
    int anchor, caret;
    const char *clipboardBefore;
    WORD key;
    BYTE modifiers;
    const char *after;
    const char *clipboardAfter;
};

class EditClipboard : public Edit, public ::testing::WithParamInterface<ClipboardCase> {};

TEST_P(EditClipboard, UsesTheDesktopClipboard) {
    const ClipboardCase &c = GetParam();
    SetWindowText(edit, c.text);
    Select(c.anchor, c.caret);
    backend->SetClipboard(c.clipboardBefore);
    backend->Press(c.key, c.modifiers);
    Pump();
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(backend->Clipboard(), c.clipboardAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditClipboard,
    ::testing::Values(
        ClipboardCase{"ctrl c", "CuSO4", 0, 2, "", 'C', kModControl, "CuSO4", "Cu"},
        ClipboardCase{"ctrl insert", "CuSO4", 2, 5, "", VK_INSERT, kModControl, "CuSO4", "SO4"},
        ClipboardCase{"ctrl x", "CuSO4", 0, 2, "", 'X', kModControl, "SO4", "Cu"},
        ClipboardCase{"shift delete", "CuSO4", 2, 5, "", VK_DELETE, kModShift, "Cu", "SO4"},
        ClipboardCase{"ctrl v at the caret", "Cu", 2, 2, "SO4", 'V', kModControl, "CuSO4", "SO4"},
        ClipboardCase{"shift insert over a selection", "CuSO4", 0, 2, "Fe", VK_INSERT, kModShift,
                      "FeSO4", "Fe"},
        ClipboardCase{"paste stops at the first line end", "", 0, 0, "H2O\r\nNaCl", 'V',
                      kModControl, "H2O", "H2O\r\nNaCl"},
        ClipboardCase{"paste turns other characters into ?", "", 0, 0, "C\xe2\x82\x86H\xe2\x82\x86",
                      'V', kModControl, "C?H?", "C\xe2\x82\x86H\xe2\x82\x86"},
        ClipboardCase{"copy gives the desktop UTF-8", "\xe9t\xe9", 0, 3, "", 'C', kModControl,
                      "\xe9t\xe9", "\xc3\xa9t\xc3\xa9"},
        ClipboardCase{"copy of nothing leaves the clipboard", "abc", 1, 1, "old", 'C', kModControl,
                      "abc", "old"}));

TEST_F(Edit, TheMousePlacesTheCaretAndDragsASelection) {
    SetWindowText(edit, "ab cd ef");
    backend->Click(edit, kLeft + 2 * kChar + 1, 12);
    Pump();
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
    backend->MouseDown(edit, kLeft + kChar + 1, 12);
    backend->MouseMove(edit, kLeft + 4 * kChar + 1, 12);
    backend->MouseUp(edit, kLeft + 4 * kChar + 1, 12);
    Pump();
    EXPECT_EQ(Selection(), std::make_pair(1, 4));
    EXPECT_EQ(GetCapture(), 0);
    backend->Advance(1000); // a fresh click, not the second of a double click
    backend->Click(edit, kLeft + 7 * kChar + 1, 12);
    backend->Advance(1000);
    backend->KeyDown(VK_SHIFT);
    backend->Click(edit, kLeft + 1, 12);
    backend->KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(Selection(), std::make_pair(0, 7));
    backend->Advance(1000);
    backend->DoubleClick(edit, kLeft + 4 * kChar + 1, 12);
    Pump();
    EXPECT_EQ(Selection(), std::make_pair(3, 5)); // the word "cd"
}

TEST_F(Edit, AClickGivesTheFieldTheFocus) {
    HWND other = MakeChild(top, "edit", "", WS_BORDER, 1003, 10, 50, 200, 24);
    backend->Click(other, 5, 5);
    Pump();
    EXPECT_EQ(GetFocus(), other);
}

TEST_F(Edit, TextWiderThanTheFieldScrolls) {
    std::string text(60, 'x');
    backend->Type(text);
    Pump();
    EXPECT_EQ(Text(), text);
    // 60 characters are 420 pixels in a field of 200: its left edge now shows a later one.
    backend->Click(edit, kLeft + 1, 12);
    Pump();
    EXPECT_GT(Selection().first, 20);
    backend->Press(VK_HOME);
    backend->Advance(1000);
    backend->Click(edit, kLeft + 1, 12);
    Pump();
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

TEST_F(Edit, NotifiesFocusAndChanges) {
    HWND other = MakeChild(top, "edit", "", WS_BORDER, 1003, 10, 50, 200, 24);
    backend->Type("a");
    Pump();
    SetFocus(other);
    SetFocus(edit);
    // The other field's notifications carry its id: keep only ours.
    std::vector<WORD> ours;
    for (const test::Received &r : test::Only(WM_COMMAND))
        if (r.wParam == 1002) ours.push_back(HIWORD(r.lParam));
    EXPECT_EQ(ours, (std::vector<WORD>{EN_CHANGE, EN_KILLFOCUS, EN_SETFOCUS}));
}

TEST_F(Edit, HoldsAtMostThirtyThousandCharacters) {
    SetWindowText(edit, std::string(30005, 'a').c_str());
    EXPECT_EQ(GetWindowTextLength(edit), EDIT_TEXT_LIMIT);
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(32000, 32000));
    test::Log().clear();
    backend->Type("b");
    Pump();
    EXPECT_EQ(GetWindowTextLength(edit), EDIT_TEXT_LIMIT);
    auto commands = test::Only(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(HIWORD(commands[0].lParam), EN_MAXTEXT);
}

TEST_F(Edit, GetWindowTextCutsToTheBufferAndCounts) {
    SetWindowText(edit, "CuSO4(H2O)5");
    char buffer[5];
    EXPECT_EQ(GetWindowText(edit, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "CuSO");
}

class BlinkingEdit : public test::Desktop {
protected:
    BlinkingEdit() : Desktop(HeadlessBackend::Options{7, 16, true}) {}
};

TEST_F(BlinkingEdit, TheCaretBlinksOnATimerOfTheLayer) {
    HWND top = MakeTopLevel();
    HWND edit = MakeChild(top, "edit", "", WS_BORDER, 1002, 10, 10, 200, 24);
    SetFocus(edit);
    Pump();
    auto caretPixel = [&] { return backend->Capture(top).At(10 + kLeft, 10 + 12); };
    uint32_t before = caretPixel();
    // Wait for the blink: GetMessage blocks until the backend's timer fires (bounded by the
    // backend's stall limit), then the caret is painted the other way.
    MSG message;
    do {
        ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
        DispatchMessage(&message);
    } while (message.message != WM_TIMER);
    EXPECT_EQ(message.hwnd, edit);
    Pump();
    EXPECT_NE(caretPixel(), before);
}

// A full field in the system font, 200 pixels wide, next to a wide one. Its ends must look
// exactly as a short field holding only the characters shown there, and as those characters
// in the wide field unscrolled, moved by the scroll; a click must land on the nearest
// character boundary however far into the text.
class FullEdit : public test::Desktop {
protected:
    static constexpr int kShown = 193; // the field's text width less one: where the caret stops

    void SetUp() override {
        Desktop::SetUp();
        top = MakeTopLevel();
        edit = MakeChild(top, "edit", "", WS_BORDER | ES_AUTOHSCROLL, 1002, 10, 10, 200, 24);
        wide = MakeChild(top, "edit", "", WS_BORDER | ES_AUTOHSCROLL, 1003, 0, 50, 400, 24);
        // Glyphs of many widths in no short period, so that text drawn a character off would
        // show, and many f, whose ink reaches a column past its advance.
        std::minstd_rand random(7);
        const std::string glyphs = "CHNOSPFIlimW()[]0123456789 ffffff";
        for (int i = 0; i < EDIT_TEXT_LIMIT; ++i) full += glyphs[random() % glyphs.size()];
        head = Head(full);
        tail = Tail(full);
        SetFocus(edit);
        Pump();
    }
    static int Width(const std::string &text) {
        return platform::SystemFont().TextWidth(text.data(), static_cast<int>(text.size()));
    }
    // The ends of a text: the fewest characters a little wider than the field.
    static std::string Head(const std::string &text) {
        size_t count = 1;
        while (Width(text.substr(0, count)) < 220) ++count;
        return text.substr(0, count);
    }
    static std::string Tail(const std::string &text) {
        size_t count = 1;
        while (Width(text.substr(text.size() - count)) < 220) ++count;
        return text.substr(text.size() - count);
    }
    void Show(const std::string &text, std::initializer_list<WORD> keys) {
        SetWindowText(edit, text.c_str());
        for (WORD key : keys) backend->Press(key);
        Pump();
    }
    // The pixels of the field where text may show (between the margins, inside the border),
    // or of the wide field from column `from` on.
    std::vector<uint32_t> Shown(HWND field, int from = 2) {
        platform::Image all = backend->Capture(top);
        int x = field == edit ? 10 : 0, y = field == edit ? 10 : 50;
        std::vector<uint32_t> pixels;
        for (int row = 1; row < 23; ++row)
            for (int column = from; column < from + 196; ++column)
                pixels.push_back(all.At(x + column, y + row));
        return pixels;
    }
    std::pair<int, int> Selection() {
        LONG selection = SendMessage(edit, EM_GETSEL, 0, 0);
        return {LOWORD(selection), HIWORD(selection)};
    }
    HWND top = 0, edit = 0, wide = 0;
    std::string full, head, tail;
};

TEST_F(FullEdit, ShowsItsEndsAsShortFieldsShowTheSameText) {
    Show(full, {VK_END});
    std::vector<uint32_t> end = Shown(edit);
    Show(tail, {VK_END});
    EXPECT_EQ(end, Shown(edit));
    // Text, not an empty field: a few hundred pixels differ from the background.
    EXPECT_GT(static_cast<int>(end.size() - std::count(end.begin(), end.end(), end.front())), 300);
    // A selection far into the text, the caret inside the field.
    int length = static_cast<int>(full.size()), shortLength = static_cast<int>(tail.size());
    Show(full, {VK_END});
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(length - 20, length - 5));
    Pump();
    std::vector<uint32_t> selected = Shown(edit);
    Show(tail, {VK_END});
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(shortLength - 20, shortLength - 5));
    Pump();
    EXPECT_EQ(selected, Shown(edit));
    EXPECT_NE(selected, end);
    // Characters deleted near the end: what follows them moves left.
    Show(full, {VK_END, VK_LEFT, VK_LEFT, VK_LEFT, VK_BACK, VK_DELETE, VK_RIGHT});
    std::vector<uint32_t> edited = Shown(edit);
    Show(tail, {VK_END, VK_LEFT, VK_LEFT, VK_LEFT, VK_BACK, VK_DELETE, VK_RIGHT});
    EXPECT_EQ(edited, Shown(edit));
    EXPECT_NE(edited, end);
    Show(full, {VK_HOME});
    std::vector<uint32_t> start = Shown(edit);
    Show(head, {VK_HOME});
    EXPECT_EQ(start, Shown(edit));
}

TEST_F(FullEdit, ShowsTheCharactersAWideFieldShowsMovedByTheScroll) {
    // Neither field has the focus, so neither shows a caret; the wide one holds the characters
    // at one end of the text whole, unscrolled. Taking one character after another off that
    // end moves the field's edge across the glyphs there, until an f has ended right at the
    // left edge twice (only the column its ink reaches past its advance shows then).
    SetFocus(top);
    int overhangs = 0;
    for (size_t step = 0; step < 1000 && overhangs < 2; ++step) {
        std::string text = full.substr(0, full.size() - step), end = Tail(text);
        SetWindowText(edit, text.c_str());
        SetWindowText(wide, end.c_str());
        SendMessage(edit, EM_SETSEL, 0, MAKELONG(32000, 32000));
        Pump();
        int scroll = Width(end) - kShown; // from the start of `end`
        ASSERT_EQ(Shown(edit), Shown(wide, 2 + scroll)) << step;
        for (size_t i = 1; i < end.size(); ++i)
            if (end[i - 1] == 'f' && Width(end.substr(0, i)) == scroll - 1) ++overhangs;
        if (step >= 40) continue;
        text = full.substr(step);
        SetWindowText(edit, text.c_str());
        SetWindowText(wide, Head(text).c_str());
        Pump();
        ASSERT_EQ(Shown(edit), Shown(wide)) << step;
    }
    EXPECT_EQ(overhangs, 2);
}

TEST_F(FullEdit, AClickLandsOnTheNearestBoundaryFarIntoTheText) {
    const int before = static_cast<int>(full.size() - tail.size());
    const int scroll = Width(tail) - kShown; // of the tail, with the caret at the end
    // The boundary of the tail nearest to a client column; from the middle of a character on,
    // the one after it.
    auto nearest = [&](int x) {
        int best = 0;
        for (int i = 1; i <= static_cast<int>(tail.size()); ++i)
            if (std::abs(Width(tail.substr(0, i)) - (x - kLeft + scroll)) <=
                std::abs(Width(tail.substr(0, best)) - (x - kLeft + scroll)))
                best = i;
        return before + best;
    };
    SetWindowText(edit, full.c_str());
    for (int x = kLeft; x < 200 - kLeft; ++x) {
        backend->Press(VK_END);
        backend->Advance(1000);
        backend->Click(edit, x, 12);
        Pump();
        ASSERT_EQ(Selection(), std::make_pair(nearest(x), nearest(x))) << x;
    }
    // A drag from right to left.
    backend->Press(VK_END);
    backend->Advance(1000);
    backend->MouseDown(edit, 150, 12);
    backend->MouseMove(edit, 20, 12);
    backend->MouseUp(edit, 20, 12);
    Pump();
    EXPECT_EQ(Selection(), std::make_pair(nearest(20), nearest(150)));
}

} // namespace
