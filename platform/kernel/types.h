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
using ATOM = WORD;
using COLORREF = DWORD; // 0x00BBGGRR

using HANDLE = uint16_t;
using HINSTANCE = HANDLE;
using HWND = HANDLE;
using HDC = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HBRUSH = HANDLE;
using HMENU = HANDLE; // for a child window: its control id

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// A far procedure address is a 32-bit value, as on the 16-bit platform: the layer keeps the
// table that maps it to the procedure (see procinstance.h).
using FARPROC = DWORD;

struct POINT {
    INT16 x, y;
};

struct RECT {
    INT16 left, top, right, bottom;
};

inline constexpr WORD LOWORD(LONG value) {
    return static_cast<WORD>(static_cast<DWORD>(value));
}
inline constexpr WORD HIWORD(LONG value) {
    return static_cast<WORD>(static_cast<DWORD>(value) >> 16);
}
inline constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
inline constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
    return static_cast<COLORREF>(red | (green << 8) | (blue << 16));
}

// A resource named by number instead of text travels in the name pointer, as on the platform.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}
