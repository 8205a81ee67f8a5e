/*
 * Builds a top-level window holding labels, two edit fields, a pair of radio buttons, a check box
 * and push buttons, and prints each event it sees as a line on standard output for a test to read.
 * CreateDemoWindow registers the class, creates the controls, then subclasses the formula field so
 * FormulaProcedure logs its keys before the edit procedure handles them. Notifications reach
 * WindowProcedure as WM_COMMAND and go to Command, which reports them, keeps the radio pair
 * exclusive, counts Calculate clicks into a label and runs the help dialog. On destroy the field's
 * original procedure is put back before its instance is freed, and the quit message is posted.
 */
#include "platform/demo/demo_window.h"

#include <cstdio>
#include <string>

#include "platform/user/window.h"

namespace demo {

namespace {

constexpr const char *kClassName = "QuorvaneDemo";
// The formula field's subclass instance and the procedure it replaced, both needed again when the
// window is destroyed.
FARPROC FormulaProcInstance = 0;
FARPROC PreviousFormulaProc = 0;
int Clicks = 0;

void Report(const std::string &line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout); // a test reads the lines as they come
}

// Lower-case hex without prefix, as the reported lines use it.
std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

// On WM_INITDIALOG, subtracts the owner's client origin in screen coordinates from the dialog's
// screen rectangle, so the reported X and Y are relative to that client area.
BOOL HelpProcedure(HWND dialog, UINT message, WORD wParam, LONG) {
    if (message == WM_INITDIALOG) {
        // Where the dialog lies relative to its owner's client area.
        RECT rect;
        GetWindowRect(dialog, &rect);
        POINT origin{0, 0};
        ClientToScreen(GetParent(dialog), &origin);
        Report("dialog " + std::to_string(rect.left - origin.x) + " " +
               std::to_string(rect.top - origin.y) + " " + std::to_string(rect.right - rect.left) +
               " " + std::to_string(rect.bottom - rect.top));
        return 0;
    }
    // Both OK and Cancel close the dialog with result 0; returning 1 marks the message handled.
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, 0);
        return 1;
    }
    return 0;
}

// The formula field, subclassed as a program would, to show what the keyboard delivers.
LONG FormulaProcedure(HWND window, UINT message, WORD wParam, LONG lParam) {
    if (message == WM_KEYDOWN) Report("keydown " + Hex(wParam));
    if (message == WM_CHAR) Report("char " + Hex(wParam));
    // The line is reported before the edit procedure runs, so typing a key that gives "a" prints
    // "keydown 41" and "char 61" before "command 101 300" and "text 101 a".
    return CallWindowProc(PreviousFormulaProc, window, message, wParam, lParam);
}

void Command(HWND window, WORD id, WORD code, HWND control) {
    Report("command " + std::to_string(id) + " " + Hex(code));
    if (code == EN_CHANGE) {
        char text[512];
        // Text longer than 511 characters is cut to fit the buffer.
        GetWindowText(control, text, sizeof text);
        Report("text " + std::to_string(id) + " " + text);
        return;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
    case kMolecular:
    // These are plain radio buttons, not auto ones, so the parent checks the clicked one and
    // clears the other in the range.
    case kExact: CheckRadioButton(window, kMolecular, kExact, static_cast<INT16>(id)); break;
    case kCalculate: {
        ++Clicks;
        std::string label = "Clicks: " + std::to_string(Clicks);
        SetDlgItemText(window, kClickLabel, label.c_str());
        Report("clicks " + std::to_string(Clicks));
        break;
    }
    case kHelp: {
        // The instance comes from the window's own word rather than a global.
        HINSTANCE instance = static_cast<HINSTANCE>(GetWindowWord(window, GWW_HINSTANCE));
        FARPROC procedure = MakeProcInstance(HelpProcedure, instance);
        // DialogBox returns only once the dialog has ended, so the instance is freed and "dialog
        // end" printed after it closes.
        DialogBox(instance, "HELP", window, procedure);
        FreeProcInstance(procedure);
        Report("dialog end");
        break;
    }
    }
}

LONG WindowProcedure(HWND window, UINT message, WORD wParam, LONG lParam) {
    switch (message) {
    case WM_COMMAND:
        // Unpacks as Notify packs: id in the word parameter, handle in the low word and code in
        // the high word.
        Command(window, wParam, HIWORD(lParam), static_cast<HWND>(LOWORD(lParam)));
        return 0;
    case WM_SETFOCUS: // as the calculator does: the formula field takes the keyboard
        SetFocus(GetDlgItem(window, kFormula));
        return 0;
    case WM_DESTROY:
        Report("destroy");
        // The procedure is put back before the instance is freed, so the field never calls through
        // a freed instance while it is destroyed.
        SetWindowLong(GetDlgItem(window, kFormula), GWL_WNDPROC,
                      static_cast<LONG>(PreviousFormulaProc));
        FreeProcInstance(FormulaProcInstance);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

HWND Control(HWND parent, HINSTANCE instance, const char *className, const char *text, DWORD style,
             WORD id, int x, int y, int width, int height) {
    // Every control is a visible child; coordinates are narrowed to INT16 as CreateWindow takes
    // them.
    return CreateWindow(className, text, style | WS_CHILD | WS_VISIBLE, static_cast<INT16>(x),
                        static_cast<INT16>(y), static_cast<INT16>(width),
                        static_cast<INT16>(height), parent, id, instance, nullptr);
}

void ReportLayout(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    Report("window " + std::to_string(client.right) + " " + std::to_string(client.bottom));
    // Walks every id from the formula field to the click label; ids without a control are skipped.
    for (WORD id = kFormula; id <= kClickLabel; ++id) {
        HWND control = GetDlgItem(window, static_cast<INT16>(id));
        if (control == 0) continue;
        int x, y;
        platform::ClientOriginInSurface(control, x, y);
        GetClientRect(control, &client);
        Report("control " + std::to_string(id) + " " + std::to_string(x) + " " + std::to_string(y) +
               " " + std::to_string(client.right) + " " + std::to_string(client.bottom));
    }
}

} // namespace

HWND CreateDemoWindow(HINSTANCE instance) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIcon(instance, "TAVRIN");
    windowClass.hCursor = LoadCursor(0, IDC_ARROW);
    // A system colour index plus one stands for that colour's brush.
    windowClass.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClass(&windowClass); // a second window in the same process shares the class

    HWND window = CreateWindow(
        kClassName, "Quorvane platform demo", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 40, 40, 360,
        static_cast<INT16>(200 + GetSystemMetrics(SM_CYCAPTION)), 0, 0, instance, nullptr);
    // On failure no controls are made and 0 is returned.
    if (window == 0) return 0;
    Control(window, instance, "static", "Formula:", SS_LEFT, 100, 4, 10, 60, 20);
    HWND formula = Control(window, instance, "edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                           kFormula, 70, 8, 270, 24);
    Control(window, instance, "static", "Result:", SS_LEFT, 102, 4, 42, 60, 20);
    Control(window, instance, "edit", "249.68", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kResult,
            70, 40, 270, 24);
    Control(window, instance, "button", "Molecular Mass", WS_TABSTOP | BS_RADIOBUTTON, kMolecular,
            4, 74, 126, 24);
    Control(window, instance, "button", "Exact Mass", WS_TABSTOP | BS_RADIOBUTTON, kExact, 4, 98,
            126, 24);
    Control(window, instance, "button", "Mass Percent", WS_TABSTOP | BS_AUTOCHECKBOX, kPercent, 4,
            122, 126, 24);
    Control(window, instance, "button", "Help", WS_TABSTOP | BS_PUSHBUTTON, kHelp, 190, 72, 70, 28);
    Control(window, instance, "button", "Calculate", WS_TABSTOP | BS_DEFPUSHBUTTON, kCalculate, 270,
            68, 73, 32);
    HWND disabled = Control(window, instance, "button", "Disabled", WS_TABSTOP | BS_PUSHBUTTON,
                            kDisabled, 190, 154, 70, 28);
    Control(window, instance, "static", "Clicks: 0", SS_CENTER, kClickLabel, 270, 160, 80, 20);
    EnableWindow(disabled, FALSE);
    CheckRadioButton(window, kMolecular, kExact, kMolecular);

    // Subclassing happens after the field is created, so its WM_CREATE went through the edit
    // procedure alone; SetWindowLong returns the old procedure, which FormulaProcedure forwards
    // to.
    FormulaProcInstance = MakeProcInstance(FormulaProcedure, instance);
    PreviousFormulaProc = static_cast<FARPROC>(
        SetWindowLong(formula, GWL_WNDPROC, static_cast<LONG>(FormulaProcInstance)));
    // Reset so a second window in the process starts counting from zero.
    Clicks = 0;
    // The layout is reported before the window is shown and "ready" comes last, after the focus is
    // set.
    ReportLayout(window);
    ShowWindow(window, SW_SHOWNORMAL);
    SetFocus(formula);
    Report("ready");
    return window;
}

} // namespace demo
