// The main window's procedure: option marks at the first paint, the focus kept in the formula
// field, the commands of the six buttons, and the end of the run.
#include "resources/resources.h"
#include "ui/calculator.h"

namespace {

void MarkOptions() {
    CheckRadioButton(MainWindow, IDC_MOLECULAR, IDC_EXACT,
                     static_cast<INT16>(IDC_MOLECULAR + ExactFlag));
    CheckDlgButton(MainWindow, IDC_PERCENT, static_cast<UINT>(PercentFlag));
    CheckDlgButton(MainWindow, IDC_TRANSLATE, static_cast<UINT>(TranslateFlag));
}

void ShowHelp() {
    // A fresh procedure instance for each run of the dialog, freed as soon as it has ended.
    FARPROC procedure = MakeProcInstance(HELPDLGPROC, AppInstance);
    DialogBox(AppInstance, "Help", MainWindow, procedure);
    FreeProcInstance(procedure);
}

LONG Command(WORD id) {
    // A button's command takes the focus from the button; the main window hands it on to the
    // formula field. The edit fields' own notifications must not move it.
    if (id != IDC_FORMULA && id != IDC_RESULT) SetFocus(MainWindow);
    switch (id) {
    case IDC_CALCULATE:
        CalculateMass();
        SetFocus(FormulaEdit);
        // The field clamps the end to its length: the whole formula ends up selected.
        SendMessage(FormulaEdit, EM_SETSEL, 0, MAKELONG(0, 32000));
        return 0;
    case IDC_MOLECULAR:
    case IDC_EXACT:
        // Plain radio buttons do not mark themselves.
        ExactFlag = id == IDC_EXACT ? 1 : 0;
        CheckRadioButton(MainWindow, IDC_MOLECULAR, IDC_EXACT, static_cast<INT16>(id));
        break;
    case IDC_PERCENT: {
        // The check box has already turned its own mark over.
        PercentFlag = static_cast<INT16>(1 - PercentFlag);
        char label[10];
        LoadString(AppInstance, PercentFlag ? IDS_MASSPERCENT : IDS_MASS, label, sizeof label);
        SetDlgItemText(MainWindow, IDC_MASSLABEL, label);
        break;
    }
    case IDC_TRANSLATE: TranslateFlag = static_cast<INT16>(1 - TranslateFlag); break;
    case IDC_HELP: ShowHelp(); break;
    default: return 0; // the edit fields' notifications, and anything unknown
    }
    // Options take effect at the next Calculate; nothing is recomputed now.
    SetFocus(FormulaEdit);
    return 0;
}

} // namespace

LONG WNDPROC(HWND window, UINT message, WORD wParam, LONG lParam) {
    switch (message) {
    case WM_DESTROY:
        // The children are destroyed after this: their last messages go to the edit class's
        // own procedure, not through an instance that is about to be freed.
        SetWindowLong(FormulaEdit, GWL_WNDPROC, static_cast<LONG>(PrevEditProc));
        SetWindowLong(ResultEdit, GWL_WNDPROC, static_cast<LONG>(PrevEditProc));
        FreeProcInstance(EditProcInstance);
        PostQuitMessage(0);
        return 0;
    case WM_SETFOCUS:
        // The main window never keeps the focus.
        SetFocus(FormulaEdit);
        return 0;
    case WM_PAINT:
        if (FirstPaintFlag != 0) {
            FirstPaintFlag = 0;
            MarkOptions();
        }
        return DefWindowProc(window, message, wParam, lParam);
    case WM_COMMAND: return Command(wParam);
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
