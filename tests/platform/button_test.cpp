// The "button" control: clicks with the mouse and the Space key, the marks of radio buttons
// and check boxes, and BN_CLICKED to the parent.
#include "tests/platform/fixture.h"

namespace {

// Pump after creating the window, so that its creation messages are handled before a test clears
// the log.
class Button : public test::Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        top = MakeTopLevel();
        Pump();
    }
    // Buttons stack 40 pixels apart by id: 1001 sits at y 50 and 1005 at y 210.
    HWND Make(DWORD kind, WORD id) {
        return MakeChild(top, "button", "Press", WS_TABSTOP | kind, id, 10, 10 + 40 * (id - 1000),
                         120, 30);
    }
    // Every logged WM_COMMAND must carry the button handle in the low word and BN_CLICKED in the
    // high word; only those with this button's id are counted.
    int Clicks(HWND button) {
        int count = 0;
        for (const test::Received &r : test::Only(WM_COMMAND)) {
            EXPECT_EQ(r.lParam, MAKELONG(button, BN_CLICKED));
            if (r.wParam == GetDlgCtrlID(button)) ++count;
        }
        return count;
    }
    HWND top = 0;
};

TEST_F(Button, AClickNotifiesTheParentOnceAndTakesTheFocus) {
    HWND button = Make(BS_PUSHBUTTON, 1001);
    // The log is cleared so that messages from creating the button are not counted as clicks.
    test::Log().clear();
    backend->ClickCenter(button);
    Pump();
    EXPECT_EQ(Clicks(button), 1);
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(GetCapture(), 0);
    backend->ClickCenter(button); // at once again: another click, not a double click
    Pump();
    EXPECT_EQ(Clicks(button), 2);
}

TEST_F(Button, ReleasingOutsideDoesNothingAndComingBackCounts) {
    HWND button = Make(BS_DEFPUSHBUTTON, 1001);
    test::Log().clear();
    backend->MouseDown(button, 5, 5);
    backend->MouseMove(button, 200, 5);
    backend->Call([&] {
        // Bit 4 of BM_GETSTATE is the pushed look. It is checked while the mouse is still held
        // down outside the button.
        EXPECT_FALSE(SendMessage(button, BM_GETSTATE, 0, 0) & 4) << "not drawn pressed outside";
    });
    backend->MouseUp(button, 200, 5);
    Pump();
    EXPECT_EQ(Clicks(button), 0);
    EXPECT_EQ(GetCapture(), 0);
    backend->MouseDown(button, 5, 5);
    backend->MouseMove(button, 200, 5);
    // Moving back inside before release turns the same press into one click.
    backend->MouseMove(button, 6, 6);
    backend->MouseUp(button, 6, 6);
    Pump();
    EXPECT_EQ(Clicks(button), 1);
}

TEST_F(Button, SpaceClicksTheFocusedButton) {
    HWND button = Make(BS_PUSHBUTTON, 1001);
    SetFocus(button);
    test::Log().clear();
    backend->KeyDown(VK_SPACE);
    backend->Call(
        [&] { EXPECT_TRUE(SendMessage(button, BM_GETSTATE, 0, 0) & 4) << "pressed while held"; });
    backend->KeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(Clicks(button), 1);
}

TEST_F(Button, ADisabledButtonIgnoresClicks) {
    HWND button = Make(BS_PUSHBUTTON, 1001);
    EnableWindow(button, FALSE);
    test::Log().clear();
    backend->ClickCenter(button);
    Pump();
    EXPECT_EQ(Clicks(button), 0);
}

// The expected check state after a mouse click, and then after a further Space press.
struct MarkCase {
    const char *what;
    DWORD kind;
    UINT afterOneClick, afterTwoClicks;
};

class ButtonMarks : public Button, public ::testing::WithParamInterface<MarkCase> {};

// Only BS_AUTOCHECKBOX toggles its own mark, 0 to 1 to 0. Radio and push buttons stay at 0, yet
// both clicks still reach the parent.
TEST_P(ButtonMarks, OnlyTheAutomaticCheckBoxMarksItself) {
    HWND button = Make(GetParam().kind, 1001);
    test::Log().clear();
    backend->ClickCenter(button);
    Pump();
    EXPECT_EQ(IsDlgButtonChecked(top, 1001), GetParam().afterOneClick);
    SetFocus(button);
    backend->Press(VK_SPACE);
    Pump();
    EXPECT_EQ(IsDlgButtonChecked(top, 1001), GetParam().afterTwoClicks);
    EXPECT_EQ(Clicks(button), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ButtonMarks,
                         ::testing::Values(MarkCase{"radio", BS_RADIOBUTTON, 0, 0},
                                           MarkCase{"check box", BS_AUTOCHECKBOX, 1, 0},
                                           MarkCase{"push", BS_PUSHBUTTON, 0, 0}));

TEST_F(Button, CheckRadioButtonMarksOneAndClearsTheRest) {
    Make(BS_RADIOBUTTON, 1004);
    Make(BS_RADIOBUTTON, 1005);
    // CheckRadioButton marks the last id given and clears the other ids in the range.
    CheckRadioButton(top, 1004, 1005, 1005);
    EXPECT_EQ(IsDlgButtonChecked(top, 1004), 0u);
    EXPECT_EQ(IsDlgButtonChecked(top, 1005), 1u);
    CheckRadioButton(top, 1004, 1005, 1004);
    EXPECT_EQ(IsDlgButtonChecked(top, 1004), 1u);
    EXPECT_EQ(IsDlgButtonChecked(top, 1005), 0u);
    CheckDlgButton(top, 1005, 1);
    EXPECT_EQ(IsDlgButtonChecked(top, 1005), 1u);
}

TEST_F(Button, ChangingAMarkOrATextRepaints) {
    HWND box = Make(BS_AUTOCHECKBOX, 1001);
    HWND label = MakeChild(top, "static", "Mass:", SS_LEFT, 1009, 10, 100, 100, 20);
    Pump();
    // Pixels are compared before and after the changes, in the check mark area at the left of
    // button 1001 (x 10 to 22, y 50 to 80) and in the label.
    platform::Image before = backend->Capture(top);
    CheckDlgButton(top, 1001, 1);
    SetWindowText(label, "Mass %:");
    Pump();
    platform::Image after = backend->Capture(top);
    auto differs = [&](int left, int top_, int right, int bottom) {
        for (int y = top_; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (before.At(x, y) != after.At(x, y)) return true;
        return false;
    };
    EXPECT_TRUE(differs(10, 50, 22, 80)) << "the check mark";
    EXPECT_TRUE(differs(10, 100, 110, 120)) << "the label";
    (void)box;
}

} // namespace
