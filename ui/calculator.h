// The calculator window: its entry, the procedures the platform calls, and the state they
// share. Each running program has its own copy of all of it.
#pragma once

#include "engine/formula.h"
#include "platform/windows.h"

// Control ids of the main window.
inline constexpr WORD IDC_CALCULATE = 1001;
inline constexpr WORD IDC_FORMULA = 1002;
inline constexpr WORD IDC_RESULT = 1003;
inline constexpr WORD IDC_MOLECULAR = 1004;
inline constexpr WORD IDC_EXACT = 1005;
inline constexpr WORD IDC_PERCENT = 1006;
inline constexpr WORD IDC_TRANSLATE = 1007;
inline constexpr WORD IDC_HELP = 1008;
inline constexpr WORD IDC_MASSLABEL = 1009;

inline constexpr INT16 CLASS_NAME_SIZE = 10;

// Set by WinMain, used by the procedures.
extern HINSTANCE AppInstance;
extern char AppClassName[CLASS_NAME_SIZE];
extern HWND MainWindow;
extern HWND FormulaEdit;
extern HWND ResultEdit;
extern FARPROC EditProcInstance; // EDITWNDPROCESSPROC, installed in both edit fields
extern FARPROC PrevEditProc;     // the edit class's own procedure, for both fields

// Options, each 0 or 1, written only by WNDPROC.
extern INT16 TranslateFlag;  // symbols may match in the wrong letter case as a last resort
extern INT16 PercentFlag;    // the result is the mass-percent list
extern INT16 ExactFlag;      // exact (monoisotopic) instead of average masses
extern INT16 FirstPaintFlag; // the option controls are not yet marked from the flags

// The formula as last read and its tokens, replaced by every calculation.
extern char FormulaText[FORMULA_BUFFER_SIZE];
extern struct TokenList TokenList;

// The program's entry: returns the exit value.
INT16 WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, INT16 show);

LONG WNDPROC(HWND window, UINT message, WORD wParam, LONG lParam);
LONG EDITWNDPROCESSPROC(HWND window, UINT message, WORD wParam, LONG lParam);
BOOL HELPDLGPROC(HWND dialog, UINT message, WORD wParam, LONG lParam);

// Reads the formula field, calculates with the current options and shows the result text.
void CalculateMass();
