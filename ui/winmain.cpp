// The start sequence: class, main window, layout from the system font's metrics, subclassed
// edit fields, then the message loop until the window is destroyed.
#include "resources/resources.h"
#include "resources/version.h"
#include "ui/calculator.h"

namespace {

constexpr const char *kCaption = kQuorvaneTitle;
constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kControlStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr HMENU kNoId = 0xFFFF;
static_assert(kMainStyle == 0x00CA0000 && kEditStyle == 0x50800080);
static_assert(kControlStyle == 0x50010000 && kLabelStyle == 0x50000000);

// The controls after the two edit fields, in the order of creation. x and widths count
// quarters of CharWidth, y and heights eighths of CharHeight.
struct ControlRow {
    const char *ClassName;
    const char *Text;
    DWORD Style;
    HMENU Id;
    INT16 X, Y, Width, Height;
};

constexpr ControlRow kControls[] = {
    {"button", "Calculate", kControlStyle | BS_DEFPUSHBUTTON, IDC_CALCULATE, 156, 34, 42, 16},
    {"button", "Molecular Mass", kControlStyle | BS_RADIOBUTTON, IDC_MOLECULAR, 2, 37, 72, 12},
    {"button", "Exact Mass", kControlStyle | BS_RADIOBUTTON, IDC_EXACT, 2, 48, 64, 12},
    {"button", "Mass Percent", kControlStyle | BS_AUTOCHECKBOX, IDC_PERCENT, 2, 60, 64, 12},
    {"button", "Translate Lower to Upper Case", kControlStyle | BS_AUTOCHECKBOX, IDC_TRANSLATE, 72,
     60, 134, 12},
    {"button", "Help", kControlStyle | BS_PUSHBUTTON, IDC_HELP, 112, 36, 42, 14},
    {"static", "Formula:", kLabelStyle, kNoId, 2, 5, 34, 10},
    {"static", "Mass:", kLabelStyle, IDC_MASSLABEL, 2, 21, 32, 10},
};

// Font units to pixels with the platform's 16-bit arithmetic: the product is a 16-bit value
// and the division truncates toward zero.
INT16 Quarters(INT16 n, INT16 charWidth) {
    return static_cast<INT16>(static_cast<INT16>(n * charWidth) / 4);
}
INT16 Eighths(INT16 n, INT16 charHeight) {
    return static_cast<INT16>(static_cast<INT16>(n * charHeight) / 8);
}

// The edit fields are placed with double factors instead; the fraction is dropped.
INT16 Scaled(double factor, INT16 metric) {
    return static_cast<INT16>(factor * static_cast<double>(metric));
}

HWND CreateEditField(double yFactor, WORD id, INT16 charWidth, INT16 charHeight) {
    return CreateWindow("edit", nullptr, kEditStyle, Scaled(10.5, charWidth),
                        Scaled(yFactor, charHeight), Scaled(38.75, charWidth),
                        Scaled(1.5, charHeight), MainWindow, id, AppInstance, nullptr);
}

bool RegisterMainClass() {
    WNDCLASS windowClass;
    windowClass.style = 0;
    windowClass.lpfnWndProc = WNDPROC;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = AppInstance;
    windowClass.hIcon = LoadIcon(AppInstance, AppClassName);
    windowClass.hCursor = LoadCursor(0, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = AppClassName;
    return RegisterClass(&windowClass) != 0;
}

} // namespace

INT16 WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, INT16 show) {
    AppInstance = instance;
    LoadString(AppInstance, IDS_CLASSNAME, AppClassName, CLASS_NAME_SIZE);
    // A later instance uses the class the first one registered.
    if (previous == 0 && !RegisterMainClass()) return 0;

    MainWindow = CreateWindow(AppClassName, kCaption, kMainStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, AppInstance, nullptr);

    // Everything is laid out once, from the system font: no font is ever selected.
    TEXTMETRIC metrics;
    HDC dc = GetDC(MainWindow);
    GetTextMetrics(dc, &metrics);
    ReleaseDC(MainWindow, dc);
    INT16 charWidth = metrics.tmAveCharWidth;
    INT16 charHeight = metrics.tmHeight;

    MoveWindow(MainWindow, Quarters(20, charWidth), Eighths(20, charHeight),
               Quarters(202, charWidth),
               static_cast<INT16>(Eighths(76, charHeight) + GetSystemMetrics(SM_CYCAPTION)), 0);

    FormulaEdit = CreateEditField(0.5, IDC_FORMULA, charWidth, charHeight);
    ResultEdit = CreateEditField(2.5, IDC_RESULT, charWidth, charHeight);
    SetFocus(FormulaEdit);

    // Both fields are of the class "edit", so the procedure taken from the first serves both.
    EditProcInstance = MakeProcInstance(EDITWNDPROCESSPROC, AppInstance);
    PrevEditProc = static_cast<FARPROC>(
        SetWindowLong(FormulaEdit, GWL_WNDPROC, static_cast<LONG>(EditProcInstance)));
    SetWindowLong(ResultEdit, GWL_WNDPROC, static_cast<LONG>(EditProcInstance));

    for (const ControlRow &row : kControls) {
        CreateWindow(row.ClassName, row.Text, row.Style, Quarters(row.X, charWidth),
                     Eighths(row.Y, charHeight), Quarters(row.Width, charWidth),
                     Eighths(row.Height, charHeight), MainWindow, row.Id, AppInstance, nullptr);
    }

    // No explicit update: the first paint comes through the loop and marks the options.
    ShowWindow(MainWindow, show);

    MSG message;
    while (GetMessage(&message, 0, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<INT16>(message.wParam);
}
