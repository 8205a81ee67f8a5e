/*
 * Rounds a double to 16 significant digits, halves up, from the standard library's correctly
 * rounded decimal text: 17 digits first, and the 766-decimal expansion only when the 17th is a 5,
 * so that the digits after it decide.
 */
#include "engine/significand.h"

#include <charconv>
#include <cstring>

using namespace significand_detail;

Significand SignificandGeneral(double value) {
    if (value == 0.0) return {0, 0};
    char buffer[800];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
    if (buffer[17] == '5') // "d.dddddddddddddddd": the 17th digit
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                               766);
    uint64_t digits = uint64_t(buffer[0] - '0');
    for (int i = 2; i <= 16; ++i) digits = digits * 10 + uint64_t(buffer[i] - '0');
    const char *e =
        static_cast<const char *>(std::memchr(buffer, 'e', size_t(result.ptr - buffer)));
    int exponent = 0;
    std::from_chars(e + 2, result.ptr, exponent); // after the sign
    if (e[1] == '-') exponent = -exponent;
    // A 17th digit of 5 or more carries into the 16; 9.9999999999999996 gives 9999999999999999
    // plus one, 10^16, so the digits return to 10^15 and the exponent goes from 0 to 1.
    if (buffer[17] >= '5' && ++digits == kBeyond16) {
        digits = kLowest16;
        ++exponent;
    }
    return {digits, exponent};
}
