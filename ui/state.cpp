// The window's globals with the values they have when the program is loaded: every run starts
// with Molecular Mass, no percent list, and case-tolerant symbols.
#include "ui/calculator.h"

HINSTANCE AppInstance = 0;
char AppClassName[CLASS_NAME_SIZE] = {};
HWND MainWindow = 0;
HWND FormulaEdit = 0;
HWND ResultEdit = 0;
FARPROC EditProcInstance = 0;
FARPROC PrevEditProc = 0;

INT16 TranslateFlag = 1;
INT16 PercentFlag = 0;
INT16 ExactFlag = 0;
INT16 FirstPaintFlag = 1;

char FormulaText[FORMULA_BUFFER_SIZE] = {};
struct TokenList TokenList = {-1, {}};
