// The integer types and handles of the 16-bit programming model, as the program sees them:
// "int" and handles are 16 bits, "long" is 32 bits, pointers are plain pointers.
#pragma once

#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using INT16 = int16_t; // the platform's "int"
using UINT = uint16_t;
using BOOL = int16_t;
using LPSTR = char *;
using LPCSTR = const char *;

using HANDLE = uint16_t;
using HINSTANCE = HANDLE;
