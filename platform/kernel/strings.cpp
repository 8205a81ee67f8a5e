/*
 * Wraps the C string functions with the platform's 16-bit result types.
 */
#include "platform/kernel/strings.h"

#include <cstring>

INT16 lstrcmp(LPCSTR first, LPCSTR second) {
    int result = std::strcmp(first, second); // strcmp compares as unsigned char
    // The sign of strcmp is narrowed to -1, 0 or 1, which always fits INT16.
    return static_cast<INT16>(result < 0 ? -1 : (result > 0 ? 1 : 0));
}

LPSTR lstrcat(LPSTR destination, LPCSTR source) {
    return std::strcat(destination, source);
}

INT16 lstrlen(LPCSTR text) {
    return static_cast<INT16>(std::strlen(text));
}
