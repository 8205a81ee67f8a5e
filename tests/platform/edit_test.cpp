// The "edit" control: keys, typing, the clipboard, the mouse, notifications and limits. The
// font is the synthetic one, 7 pixels a character, so positions are easy to name.
#include <functional>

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

} // namespace
