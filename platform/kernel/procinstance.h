// Procedure addresses. The program hands procedures to the platform as 32-bit far addresses:
// MakeProcInstance makes a thunk for an exported procedure, FreeProcInstance invalidates it,
// and plain procedures (a class's window procedure) get a permanent address of their own.
// Addresses are never reused, so a call through a freed thunk is always caught.
#pragma once

#include "platform/kernel/types.h"

using WindowProcedure = LONG (*)(HWND, UINT, WORD, LONG);
using DialogProcedure = BOOL (*)(HWND, UINT, WORD, LONG);

FARPROC MakeProcInstance(WindowProcedure procedure, HINSTANCE instance);
FARPROC MakeProcInstance(DialogProcedure procedure, HINSTANCE instance);
void FreeProcInstance(FARPROC address);

namespace platform {

// The permanent address of a plain window procedure (the same one for every call).
FARPROC ProcedureAddress(WindowProcedure procedure);

// True for an address that can be called now.
bool IsCallableProcedure(FARPROC address);

// Calls through an address. A dialog procedure's truth value comes back widened. Calling a
// freed thunk or an address that never existed ends the program with a diagnostic.
LONG CallProcedure(FARPROC address, HWND window, UINT message, WORD wParam, LONG lParam);

} // namespace platform
