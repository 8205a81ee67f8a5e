// Pictures compared with reviewed PNG files: a window with every kind of control, and the
// help dialog over its owner on the screen. QUORVANE_UPDATE_GOLDEN=1 writes them anew (look at
// them before committing); a mismatch leaves the new picture next to the test binary.
#include <cstdlib>

#include "tests/platform/fixture.h"
#include "tests/support/golden.h"

namespace {

class Golden : public test::Desktop {};

TEST_F(Golden, AWindowWithEveryControl) {
    HWND top = CreateWindow(test::kTestClass, "Controls", WS_CAPTION | WS_SYSMENU, 20, 20, 360,
                            190 + 20, 0, 0, instance, nullptr);
    MakeChild(top, "static", "Formula:", SS_LEFT, 0xFFFF, 4, 10, 60, 20);
    HWND formula =
        MakeChild(top, "edit", "CuSO4(H2O)5", WS_BORDER | ES_AUTOHSCROLL, 1002, 70, 8, 270, 24);
    MakeChild(top, "static", "Mass:", SS_LEFT, 1009, 4, 42, 60, 20);
    MakeChild(top, "edit", "249.68", WS_BORDER | ES_AUTOHSCROLL, 1003, 70, 40, 270, 24);
    MakeChild(top, "button", "Molecular Mass", WS_TABSTOP | BS_RADIOBUTTON, 1004, 4, 74, 126, 24);
    MakeChild(top, "button", "Exact Mass", WS_TABSTOP | BS_RADIOBUTTON, 1005, 4, 98, 126, 24);
    MakeChild(top, "button", "Mass Percent", WS_TABSTOP | BS_AUTOCHECKBOX, 1006, 4, 122, 126, 24);
    MakeChild(top, "button", "Translate Lower to Upper Case", WS_TABSTOP | BS_AUTOCHECKBOX, 1007,
              130, 122, 226, 24);
    MakeChild(top, "button", "Help", WS_TABSTOP | BS_PUSHBUTTON, 1008, 190, 72, 70, 28);
    MakeChild(top, "button", "Calculate", WS_TABSTOP | BS_DEFPUSHBUTTON, 1001, 270, 68, 73, 32);
    HWND off =
        MakeChild(top, "button", "Disabled", WS_TABSTOP | BS_PUSHBUTTON, 1010, 190, 154, 70, 28);
    MakeChild(top, "static", "Centred", SS_CENTER, 0xFFFF, 270, 160, 80, 20);
    EnableWindow(off, FALSE);
    CheckRadioButton(top, 1004, 1005, 1004);
    CheckDlgButton(top, 1007, 1);
    ShowWindow(top, SW_SHOWNORMAL);
    SetFocus(formula);
    SendMessage(formula, EM_SETSEL, 0, MAKELONG(0, 4));
    Pump();
    ExpectGolden(backend->Capture(top), "controls.png");
}

BOOL HelpProcedure(HWND dialog, UINT message, WORD wParam, LONG) {
    if (message == WM_COMMAND && wParam == IDOK) {
        EndDialog(dialog, 0);
        return 1;
    }
    return 0;
}

TEST_F(Golden, TheHelpDialogOverItsOwner) {
    // The calculator's size for the system font: 353 x 152 pixels of client area.
    HWND owner =
        CreateWindow(test::kTestClass, "Quorvane 1.7", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 35,
                     40, 353, 152 + GetSystemMetrics(SM_CYCAPTION), 0, 0, instance, nullptr);
    MakeChild(owner, "edit", "CuSO4(H2O)5", WS_BORDER, 1002, 73, 8, 271, 24);
    ShowWindow(owner, SW_SHOWNORMAL);
    Pump();
    backend->Call([&] { ExpectGolden(backend->CaptureScreen(), "help_over_owner.png"); });
    backend->Press(VK_RETURN);
    FARPROC procedure = MakeProcInstance(HelpProcedure, instance);
    EXPECT_EQ(DialogBox(instance, "HELP", owner, procedure), 0);
    FreeProcInstance(procedure);
}

} // namespace
