// Window code in the shape of the calculator's (start sequence, subclassed fields, commands,
// the help dialog, closing) runs on the layer unchanged. The calculation itself is a stand-in:
// the result is the length of the formula.
#include <cstdio>

#include "resources/resources.h"
#include "tests/platform/fixture.h"

namespace {

// Kept for the calls in WNDPROC that need the instance after WinMain has passed it on:
// MakeProcInstance and DialogBox for the help dialog.
HINSTANCE AppInstance;
// Filled from string 2001 with at most 9 characters plus the terminator. The same name registers
// the class and names the icon and the main window, and the test unregisters it at the end.
char AppClassName[10];
HWND MainWindow, FormulaEdit, ResultEdit;
// EditProcInstance is the one thunk installed in both fields. PrevEditProc comes only from the
// formula field's SetWindowLong; both fields forward to it and both get it back on WM_DESTROY.
FARPROC EditProcInstance, PrevEditProc;
// The test sets both before WinMain, since only the first WM_PAINT reads them: with ExactFlag 0
// radio 1004 gets the mark, with 1 radio 1005.
INT16 FirstPaintFlag, ExactFlag;
// Records each finished command in order; the test compares it after WinMain returns.
std::vector<std::string> Seen;

// Only OK ends the dialog, with 0. Answering 0 to the rest leaves them to the dialog manager.
BOOL HELPDLGPROC(HWND dialog, UINT message, WORD wParam, LONG) {
    if (message == WM_COMMAND && wParam == IDOK) {
        EndDialog(dialog, 0);
        return 1;
    }
    return 0;
}

LONG WNDPROC(HWND window, UINT message, WORD wParam, LONG lParam) {
    switch (message) {
    case WM_DESTROY:
        // The fields still get messages after this while they are destroyed, so they must stop
        // calling through the thunk before FreeProcInstance releases it.
        SetWindowLong(FormulaEdit, GWL_WNDPROC, static_cast<LONG>(PrevEditProc));
        SetWindowLong(ResultEdit, GWL_WNDPROC, static_cast<LONG>(PrevEditProc));
        FreeProcInstance(EditProcInstance);
        // Ends WinMain's GetMessage loop; the 0 becomes WinMain's return value, which the test
        // expects.
        PostQuitMessage(0);
        return 0;
    case WM_SETFOCUS: SetFocus(FormulaEdit); return 0;
    case WM_PAINT:
        if (FirstPaintFlag) {
            FirstPaintFlag = 0;
            // Done at the first paint, not in WinMain, so the mark appears once the window is
            // first drawn.
            CheckRadioButton(MainWindow, 1004, 1005, static_cast<INT16>(1004 + ExactFlag));
        }
        return DefWindowProc(window, message, wParam, lParam);
    case WM_COMMAND:
        // The two fields send their notifications as WM_COMMAND with their own ids. Other commands
        // move the focus to the main window, and its WM_SETFOCUS passes it on to the formula
        // field.
        if (wParam != 1002 && wParam != 1003) SetFocus(MainWindow);
        if (wParam == 1001) {
            char formula[256], result[16];
            INT16 count = GetWindowText(FormulaEdit, formula, 255);
            std::snprintf(result, sizeof result, "%d", count);
            SetWindowText(ResultEdit, result);
            SetFocus(FormulaEdit);
            // 32000 is past any text, and the field clamps it, so the whole formula is selected;
            // the test reads MAKELONG(0, 5).
            SendMessage(FormulaEdit, EM_SETSEL, 0, MAKELONG(0, 32000));
            Seen.push_back(std::string("calculated ") + result);
        } else if (wParam == 1008) {
            // DialogBox returns only after EndDialog, so the thunk can be freed right after it.
            FARPROC procedure = MakeProcInstance(HELPDLGPROC, AppInstance);
            DialogBox(AppInstance, "Help", MainWindow, procedure);
            FreeProcInstance(procedure);
            SetFocus(FormulaEdit);
            Seen.push_back("help done");
        }
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

// Enter typed in either field acts as the Calculate button (command 1001), and the main window's
// answer is returned. Everything else goes to the original edit procedure.
LONG EDITWNDPROCESSPROC(HWND window, UINT message, WORD wParam, LONG lParam) {
    if (message == WM_CHAR && wParam == 13) return SendMessage(MainWindow, WM_COMMAND, 1001, 0);
    return CallWindowProc(PrevEditProc, window, message, wParam, lParam);
}

INT16 WinMain(HINSTANCE instance, HINSTANCE previous, INT16 show) {
    AppInstance = instance;
    LoadString(instance, 2001, AppClassName, 10);
    // Only the first instance registers the class; later ones reuse it.
    if (previous == 0) {
        WNDCLASS windowClass{0,
                             WNDPROC,
                             0,
                             0,
                             instance,
                             LoadIcon(instance, AppClassName),
                             LoadCursor(0, IDC_ARROW),
                             6,
                             nullptr,
                             AppClassName};
        // If the class cannot be registered, WinMain returns 0 and creates no window.
        if (!RegisterClass(&windowClass)) return 0;
    }
    MainWindow = CreateWindow(AppClassName, "Quorvane 1.7", 0x00CA0000, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, instance, nullptr);
    TEXTMETRIC metrics;
    HDC dc = GetDC(MainWindow);
    GetTextMetrics(dc, &metrics);
    ReleaseDC(MainWindow, dc);
    // Sizes are in units of the font: x in quarters of cw, y in eighths of ch. With the 7 x 16
    // font, left = 20*7/4 = 35, top = 20*16/8 = 40, width = 202*7/4 = 353 and client height =
    // 76*16/8 = 152, with the caption added on top. These are exactly what the test checks.
    INT16 cw = metrics.tmAveCharWidth, ch = metrics.tmHeight;
    MoveWindow(MainWindow, static_cast<INT16>(20 * cw / 4), static_cast<INT16>(20 * ch / 8),
               static_cast<INT16>(202 * cw / 4),
               static_cast<INT16>(76 * ch / 8 + GetSystemMetrics(SM_CYCAPTION)), 0);
    // With cw 7 the field starts at 10.5*7 = 73 after truncation and is 38.75*7 = 271 pixels wide.
    auto field = [&](double y, WORD id) {
        return CreateWindow("edit", nullptr, 0x50800080, static_cast<INT16>(10.5 * cw),
                            static_cast<INT16>(y * ch), static_cast<INT16>(38.75 * cw),
                            static_cast<INT16>(1.5 * ch), MainWindow, id, instance, nullptr);
    };
    FormulaEdit = field(0.5, 1002);
    ResultEdit = field(2.5, 1003);
    SetFocus(FormulaEdit);
    EditProcInstance = MakeProcInstance(EDITWNDPROCESSPROC, instance);
    // The focus was set before the subclassing, so the field's focus messages so far went to its
    // own procedure.
    PrevEditProc = static_cast<FARPROC>(
        SetWindowLong(FormulaEdit, GWL_WNDPROC, static_cast<LONG>(EditProcInstance)));
    SetWindowLong(ResultEdit, GWL_WNDPROC, static_cast<LONG>(EditProcInstance));
    auto control = [&](const char *className, const char *text, DWORD style, WORD id, int x, int y,
                       int w, int h) {
        CreateWindow(className, text, style, static_cast<INT16>(x * cw / 4),
                     static_cast<INT16>(y * ch / 8), static_cast<INT16>(w * cw / 4),
                     static_cast<INT16>(h * ch / 8), MainWindow, id, instance, nullptr);
    };
    // These ids are the ones WNDPROC tests: 1001 calculates, 1008 opens help, and 1004/1005 form
    // the radio pair checked at the first paint.
    control("button", "Calculate", 0x50010001, 1001, 156, 34, 42, 16);
    control("button", "Molecular Mass", 0x50010004, 1004, 2, 37, 72, 12);
    control("button", "Exact Mass", 0x50010004, 1005, 2, 48, 64, 12);
    control("button", "Help", 0x50010000, 1008, 112, 36, 42, 14);
    control("static", "Formula:", 0x50000000, 0xFFFF, 2, 5, 34, 10);
    ShowWindow(MainWindow, show);
    MSG message;
    // GetMessage returns 0 only for WM_QUIT; that message's wParam carries PostQuitMessage's code.
    while (GetMessage(&message, 0, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<INT16>(message.wParam);
}

class CalculatorShape : public test::Desktop {
protected:
    CalculatorShape() : Desktop(platform::HeadlessBackend::Options{7, 16}) {}
};

// MainWindow exists only once WinMain runs, so the queued calls and keys take effect inside its
// message loop, and inside the dialog's loop while help is open.
TEST_F(CalculatorShape, RunsUnchangedOnTheLayer) {
    Seen.clear();
    // Both flags are set here because WNDPROC reads them only at the first paint.
    FirstPaintFlag = 1;
    ExactFlag = 0;
    backend->Call([] {
        RECT window, client;
        GetWindowRect(MainWindow, &window);
        GetClientRect(MainWindow, &client);
        EXPECT_EQ(window.left, 35);
        EXPECT_EQ(window.top, 40);
        EXPECT_EQ(client.right, 353);
        EXPECT_EQ(client.bottom, 152) << "the caption is not part of the client area";
        EXPECT_EQ(GetFocus(), FormulaEdit);
        EXPECT_EQ(IsDlgButtonChecked(MainWindow, 1004), 1u) << "marked at the first paint";
    });
    backend->Type("CuSO4");
    backend->Press(VK_RETURN);
    backend->Call([] {
        char text[16];
        GetWindowText(ResultEdit, text, sizeof text);
        EXPECT_STREQ(text, "5");
        EXPECT_EQ(GetFocus(), FormulaEdit);
        EXPECT_EQ(SendMessage(FormulaEdit, EM_GETSEL, 0, 0), MAKELONG(0, 5));
    });
    // The click opens the help dialog; the next Enter goes to that dialog, not to the formula
    // field.
    backend->Call([this] { backend->ClickCenter(GetDlgItem(MainWindow, 1008)); });
    backend->Press(VK_RETURN); // closes the help dialog, reaches nothing else
    backend->Call([this] {
        EXPECT_EQ(GetFocus(), FormulaEdit);
        // Closing leads to WM_DESTROY and then PostQuitMessage, so WinMain returns.
        backend->Close(MainWindow);
    });
    EXPECT_EQ(WinMain(instance, 0, SW_SHOWNORMAL), 0);
    EXPECT_EQ(Seen, (std::vector<std::string>{"calculated 5", "help done"}));
    EXPECT_FALSE(IsWindow(MainWindow));
    // The class outlives its window, so it is unregistered here.
    UnregisterClass(AppClassName, instance);
}

} // namespace
