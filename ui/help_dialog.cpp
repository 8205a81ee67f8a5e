// The help dialog's procedure: OK (a click or Enter) ends it. Cancel (Escape) is left unhandled
// on purpose, so the dialog stays open; WM_INITDIALOG answered with 0 leaves the focus unset.
#include "ui/calculator.h"

BOOL HELPDLGPROC(HWND dialog, UINT message, WORD wParam, LONG) {
    if (message == WM_COMMAND && wParam == IDOK) {
        EndDialog(dialog, 0);
        return 1;
    }
    return 0;
}
