#include "engine/number_format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/significand.h"

namespace {

using significand_detail::kPow10;

// Drops the last n digits, halves up on the first one dropped (unit / 2 is a 5 followed by
// zeros). One function per n, so that each division is by a constant.
template <int n> uint64_t DropDigits(uint64_t digits) {
    if constexpr (n == 0) return digits;
    constexpr uint64_t unit = kPow10[n];
    return digits / unit + (digits % unit >= unit / 2 ? 1 : 0);
}
// DropDigits for a count known only at run time (0 to 16): a jump to a constant division.
template <size_t... n>
uint64_t DropDigitsBy(int count, uint64_t digits, std::index_sequence<n...>) {
    uint64_t result = digits;
    (void)((count == int(n) ? (result = DropDigits<int(n)>(digits), true) : false) || ...);
    return result;
}
inline uint64_t DropDigitsBy(int count, uint64_t digits) {
    return DropDigitsBy(count, digits, std::make_index_sequence<17>());
}

constexpr char kTwoDigits[] = "00010203040506070809101112131415161718192021222324252627282930313233"
                              "34353637383940414243444546474849505152535455565758596061626364656667"
                              "6869707172737475767778798081828384858687888990919293949596979899";

// Writes the digits of n in front of end, two at a time; returns where they begin.
char *WriteDigits(char *end, uint64_t n) {
    while (n >= 100) {
        end -= 2;
        std::memcpy(end, kTwoDigits + 2 * (n % 100), 2);
        n /= 100;
    }
    if (n >= 10) {
        end -= 2;
        std::memcpy(end, kTwoDigits + 2 * n, 2);
    } else {
        *--end = char('0' + n);
    }
    return end;
}

// Number of decimal digits of n (1 for 0), without a loop: from the bit length, corrected.
int CountDigits(uint64_t n) {
    n |= 1; // the same number of digits, and one for 0
    const int guess = ((64 - std::countl_zero(n)) * 1233) >> 12; // x log10 2
    return guess + (n >= kPow10[guess] ? 1 : 0);
}

// The texts of the calculator itself: two or nine decimals, no zeros past the 16 digits. The
// digits go straight to their places in the output, with the number of decimals fixed at
// compile time, so every division is by a constant.
template <int decimals> char *WriteFixed(char *p, uint64_t digits) {
    constexpr uint64_t unit = kPow10[decimals];
    const uint64_t integer = digits / unit;
    uint64_t fraction = digits % unit;
    int integerDigits;
    if (integer < 100) { // percentages and small masses: one or two digits, no loop
        integerDigits = integer < 10 ? 1 : 2;
        std::memcpy(p, kTwoDigits + 2 * integer + (integer < 10), 2);
    } else {
        integerDigits = CountDigits(integer);
        WriteDigits(p + integerDigits, integer);
    }
    char *end = p + integerDigits;
    *end = '.';
    end += 1 + decimals;
    for (int i = 0; i < decimals / 2; ++i) {
        end -= 2;
        std::memcpy(end, kTwoDigits + 2 * (fraction % 100), 2);
        fraction /= 100;
    }
    if (decimals % 2 == 1) end[-1] = char('0' + fraction);
    return p + integerDigits + 1 + decimals;
}

// Writes the whole number `digits` followed by `zeros` zeros, with a point before the last
// `decimals` of them and at least one digit before the point.
char *WriteFixed(char *p, uint64_t digits, int zeros, int decimals) {
    if (zeros == 0 && decimals == 2) return WriteFixed<2>(p, digits);
    if (zeros == 0 && decimals == 9) return WriteFixed<9>(p, digits);
    // Built from the right end of a buffer: the zeros, the digits, and zeros in front until
    // there is a digit before the point.
    char text[kMaxNumberText];
    char *const end = text + sizeof text;
    std::memset(end - zeros, '0', size_t(zeros));
    char *q = WriteDigits(end - zeros, digits);
    while (end - q <= decimals) *--q = '0';
    const size_t integerDigits = size_t(end - q - decimals);
    std::memcpy(p, q, integerDigits);
    p += integerDigits;
    if (decimals > 0) {
        *p++ = '.';
        std::memcpy(p, end - decimals, size_t(decimals));
        p += decimals;
    }
    return p;
}

} // namespace

namespace {

// Any value, any decimals.
int FormatFixedGeneral(double value, int decimals, char *out) {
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
        digits = DropDigitsBy(-scale, digits);
    } else {
        digits = 0; // every digit lies below the last decimal, and so does the half
    }
    p = WriteFixed(p, digits, zeros, decimals);
    *p = '\0';
    return int(p - out);
}

// The calculator's own texts, two or nine decimals of a value in the fast range whose 16
// digits reach down to the last decimal: every step inline, every division by a constant.
template <int decimals> int FormatFixedQuick(double value, char *out) {
    Significand significand;
    if (SignificandFast(value, significand)) {
        const int drop = 15 - decimals - significand.exponent; // digits below the last decimal
        if (drop >= 0) {
            const uint64_t digits = drop > 16 ? 0 : DropDigitsBy(drop, significand.digits);
            char *p = WriteFixed<decimals>(out, digits);
            *p = '\0';
            return int(p - out);
        }
    }
    return FormatFixedGeneral(value, decimals, out);
}

} // namespace

int FormatFixed(double value, int decimals, char *out) {
    if (decimals == 2) return FormatFixedQuick<2>(value, out);
    if (decimals == 9) return FormatFixedQuick<9>(value, out);
    return FormatFixedGeneral(value, decimals, out);
}
