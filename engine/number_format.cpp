#include "engine/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/significand.h"

namespace {

constexpr uint64_t kPow10[] = {1ull,
                               10ull,
                               100ull,
                               1000ull,
                               10000ull,
                               100000ull,
                               1000000ull,
                               10000000ull,
                               100000000ull,
                               1000000000ull,
                               10000000000ull,
                               100000000000ull,
                               1000000000000ull,
                               10000000000000ull,
                               100000000000000ull,
                               1000000000000000ull,
                               10000000000000000ull};

// Writes the whole number `digits` followed by `zeros` zeros, with a point before the last
// `decimals` of them and at least one digit before the point.
char *WriteFixed(char *p, uint64_t digits, int zeros, int decimals) {
    char text[MAX_NUMBER_TEXT];
    char *end = std::to_chars(text, text + 24, digits).ptr;
    std::memset(end, '0', size_t(zeros));
    end += zeros;
    int length = int(end - text);
    if (length <= decimals) { // 0.00ddd: pad with zeros in front
        const int pad = decimals + 1 - length;
        std::memmove(text + pad, text, size_t(length));
        std::memset(text, '0', size_t(pad));
        length += pad;
    }
    const int integerDigits = length - decimals;
    std::memcpy(p, text, size_t(integerDigits));
    p += integerDigits;
    if (decimals > 0) {
        *p++ = '.';
        std::memcpy(p, text + integerDigits, size_t(decimals));
        p += decimals;
    }
    return p;
}

} // namespace

int FormatFixed(double value, int decimals, char *out) {
    char *p = out;
    if (std::signbit(value)) *p++ = '-';
    value = std::fabs(value);
    if (!std::isfinite(value)) {
        std::strcpy(p, std::isnan(value) ? "nan" : "inf");
        return int(p - out) + 3;
    }

    // Step 1: 16 significant digits, halves up.
    Significand significand;
    if (!SignificandFast(value, significand)) significand = SignificandGeneral(value);

    // Step 2: value ~ digits x 10^(exponent - 15), counted in units of the last decimal:
    // digits x 10^scale. A negative scale drops that many digits, halves up on the first
    // one dropped; whatever lies past the 16 digits counts as zeros.
    const int scale = significand.exponent - 15 + decimals;
    uint64_t digits = significand.digits;
    int zeros = 0;
    if (scale >= 0) {
        zeros = digits == 0 ? 0 : scale;
    } else if (scale >= -16) {
        const uint64_t unit = kPow10[-scale];
        const uint64_t dropped = digits % unit;
        digits /= unit;
        if (dropped >= unit / 2) ++digits; // unit / 2 is 5 followed by zeros
    } else {
        digits = 0; // every digit lies below the last decimal, and so does the half
    }
    p = WriteFixed(p, digits, zeros, decimals);
    *p = '\0';
    return int(p - out);
}
