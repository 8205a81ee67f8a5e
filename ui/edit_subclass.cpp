// The subclass procedure of both edit fields: Enter calculates, everything else is the edit
// control's.
#include "ui/calculator.h"

LONG EDITWNDPROCESSPROC(HWND window, UINT message, WORD wParam, LONG lParam) {
    // Only the character is taken; the key-down and key-up of Enter reach the field as usual.
    // The command runs nested inside this message, before the field sees the character.
    if (message == WM_CHAR && wParam == 13) {
        return SendMessage(MainWindow, WM_COMMAND, IDC_CALCULATE, 0);
    }
    return CallWindowProc(PrevEditProc, window, message, wParam, lParam);
}
