// Text services of the kernel on NUL-terminated 8-bit texts.
#pragma once

#include "platform/kernel/types.h"

// Compares byte by byte, letter case included: 0 exactly when the texts are identical,
// otherwise negative or positive as the first differing byte (taken unsigned) is lower or higher.
INT16 lstrcmp(LPCSTR first, LPCSTR second);

// Appends source to the end of destination, which must have room; returns destination.
LPSTR lstrcat(LPSTR destination, LPCSTR source);

// Number of characters before the terminating NUL.
INT16 lstrlen(LPCSTR text);
