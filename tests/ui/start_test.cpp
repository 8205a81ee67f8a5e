// The start state, the end of a run, and the first and later instances.
#include "platform/kernel/procinstance.h"
#include "tests/ui/session.h"

namespace {

using test::ItemText;
using test::Marked;
using test::Text;

class Start : public test::Session {};

TEST_F(Start, MarksTheOptionsAtTheFirstPaintAndPutsTheFocusInTheFormulaField) {
    Then([] {
        EXPECT_TRUE(IsWindowVisible(MainWindow));
        EXPECT_EQ(Text(MainWindow), "Quorvane 1.7");
        EXPECT_EQ(Marked(IDC_MOLECULAR), 1u);
        EXPECT_EQ(Marked(IDC_EXACT), 0u);
        EXPECT_EQ(Marked(IDC_PERCENT), 0u);
        EXPECT_EQ(Marked(IDC_TRANSLATE), 1u);
        EXPECT_EQ(FirstPaintFlag, 0);
        EXPECT_EQ(ItemText(IDC_MASSLABEL), "Mass:");
        EXPECT_EQ(GetFocus(), FormulaEdit);
        EXPECT_EQ(Text(FormulaEdit), "");
        EXPECT_EQ(Text(ResultEdit), "");
    });
    // The first calculation: molecular mass, lower-case symbols tolerated as a last resort.
    Type("cuso4(h2o)5");
    Press(VK_RETURN);
    Then([] { EXPECT_EQ(Text(ResultEdit), "249.68"); });
    Close();
    EXPECT_EQ(Run(), 0);
}

TEST_F(Start, TheClassNameIsTheStringAndTheMainWindowIsOfThatClass) {
    Then([] {
        EXPECT_STREQ(AppClassName, "TAVRIN");
        char className[16];
        GetClassName(MainWindow, className, sizeof className);
        EXPECT_STREQ(className, "TAVRIN");
        EXPECT_EQ(static_cast<DWORD>(GetWindowLong(MainWindow, GWL_STYLE)) & 0xFFFF0000u,
                  0x00CA0000u | WS_VISIBLE);
    });
    Close();
    EXPECT_EQ(Run(), 0);
}

TEST_F(Start, ClosingEndsTheLoopWithZeroAndFreesTheSubclassProcedure) {
    HWND formula = 0, result = 0;
    Then([&] {
        formula = FormulaEdit;
        result = ResultEdit;
        EXPECT_TRUE(platform::IsCallableProcedure(EditProcInstance));
        EXPECT_EQ(GetWindowLong(FormulaEdit, GWL_WNDPROC), static_cast<LONG>(EditProcInstance));
        EXPECT_EQ(GetWindowLong(ResultEdit, GWL_WNDPROC), static_cast<LONG>(EditProcInstance));
    });
    Close();
    // The fields' last messages would go through a freed instance, and end the program, if
    // their own procedure were not back by then.
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(IsWindow(MainWindow));
    EXPECT_FALSE(IsWindow(formula));
    EXPECT_FALSE(IsWindow(result));
    EXPECT_FALSE(platform::IsCallableProcedure(EditProcInstance));
    EXPECT_TRUE(platform::IsCallableProcedure(PrevEditProc));
}

TEST_F(Start, WhenTheClassCannotBeRegisteredNothingIsCreatedAndTheResultIsZero) {
    // A class of the same name that is already there makes the registration fail.
    WNDCLASS taken{};
    taken.lpfnWndProc = DefWindowProc;
    taken.hInstance = instance;
    taken.lpszClassName = "TAVRIN";
    ASSERT_NE(RegisterClass(&taken), 0);
    // With nothing queued, a message loop would wait for ever: returning at all shows it
    // never started.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(MainWindow, 0);
    EXPECT_EQ(EditProcInstance, 0u);
}

TEST_F(Start, ALaterInstanceUsesTheClassOfTheFirstAndRegistersNothing) {
    Close();
    ASSERT_EQ(Run(), 0); // the first instance leaves its class registered
    // The second instance's own globals, as loaded.
    FirstPaintFlag = 1;
    ExactFlag = 0;
    MainWindow = 0;
    bool ran = false;
    Type("H2O");
    Press(VK_RETURN);
    Then([&] {
        ran = true;
        EXPECT_EQ(Marked(IDC_MOLECULAR), 1u);
        EXPECT_EQ(Text(ResultEdit), "18.02");
    });
    Close();
    // Registering again would fail and end WinMain before any window existed.
    EXPECT_EQ(Run(/*previous=*/instance), 0);
    EXPECT_TRUE(ran);
}

} // namespace
