// The Help command's modal dialog: what ends it, what does not, and the main window meanwhile.
#include "tests/ui/session.h"

namespace {

using test::Text;

class Help : public test::Session {
protected:
    // Opens the dialog and records its handle once it is active.
    void OpenHelp() {
        Type("CO");
        Press(VK_RETURN);
        Click(IDC_HELP);
        Then([this] {
            dialog = GetActiveWindow();
            ASSERT_NE(dialog, MainWindow);
            ASSERT_NE(GetDlgItem(dialog, IDOK), 0) << "the help dialog is active";
            EXPECT_EQ(GetParent(dialog), MainWindow) << "owned by the main window";
            EXPECT_FALSE(IsWindowEnabled(MainWindow));
        });
    }
    void ExpectEnded() {
        Then([this] {
            EXPECT_FALSE(IsWindow(dialog));
            EXPECT_TRUE(IsWindowEnabled(MainWindow));
            EXPECT_EQ(GetActiveWindow(), MainWindow);
            EXPECT_EQ(GetFocus(), FormulaEdit);
        });
    }
    HWND dialog = 0;
};

TEST_F(Help, OkEndsTheDialog) {
    OpenHelp();
    ClickInDialog(IDOK);
    ExpectEnded();
    Close();
    EXPECT_EQ(Run(), 0);
}

TEST_F(Help, EnterEndsTheDialog) {
    OpenHelp();
    Press(VK_RETURN);
    ExpectEnded();
    // The Enter went to the dialog only: no calculation in the main window came of it.
    Then([] { EXPECT_EQ(Text(ResultEdit), "28.01"); });
    Close();
    EXPECT_EQ(Run(), 0);
}

TEST_F(Help, EscapeLeavesTheDialogOpen) {
    OpenHelp();
    Press(VK_ESCAPE);
    Then([this] {
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_EQ(GetActiveWindow(), dialog);
        EXPECT_FALSE(IsWindowEnabled(MainWindow));
    });
    Press(VK_RETURN);
    ExpectEnded();
    Close();
    EXPECT_EQ(Run(), 0);
}

TEST_F(Help, TheMainWindowTakesNoInputWhileTheDialogIsOpen) {
    OpenHelp();
    Then([] { SetWindowText(ResultEdit, ""); });
    Click(IDC_CALCULATE);
    Click(IDC_EXACT);
    Click(IDC_PERCENT);
    Then([this] { backend->ClickCenter(FormulaEdit); });
    Type("H");
    Then([this] {
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_EQ(Text(ResultEdit), "");
        EXPECT_EQ(Text(FormulaEdit), "CO");
        EXPECT_EQ(ExactFlag, 0);
        EXPECT_EQ(PercentFlag, 0);
        EXPECT_EQ(test::Marked(IDC_PERCENT), 0u);
    });
    Press(VK_RETURN);
    ExpectEnded();
    Close();
    EXPECT_EQ(Run(), 0);
}

TEST_F(Help, CanBeOpenedAgainAfterItEnded) {
    OpenHelp();
    Press(VK_RETURN);
    Click(IDC_HELP);
    Then([this] {
        HWND again = GetActiveWindow();
        EXPECT_NE(again, MainWindow);
        EXPECT_NE(GetDlgItem(again, IDOK), 0);
    });
    Press(VK_RETURN);
    ExpectEnded();
    Close();
    EXPECT_EQ(Run(), 0);
}

// The layer hands out procedure addresses in order and never twice, so the instance made for
// the dialog lies between two probe addresses made before and while it is open.
FARPROC Probe() {
    FARPROC address = MakeProcInstance(HELPDLGPROC, AppInstance);
    FreeProcInstance(address);
    return address;
}

TEST_F(Help, RunsThroughAnInstanceOfItsOwnThatIsFreedWhenItEnds) {
    FARPROC before = 0, during = 0;
    Then([&] { before = Probe(); });
    OpenHelp();
    Then([&] {
        during = Probe();
        ASSERT_EQ(during - before, 2u) << "one instance made for the dialog";
        EXPECT_TRUE(platform::IsCallableProcedure(before + 1));
    });
    Press(VK_RETURN);
    Then([&] { EXPECT_FALSE(platform::IsCallableProcedure(before + 1)); });
    Close();
    EXPECT_EQ(Run(), 0);
}

} // namespace
