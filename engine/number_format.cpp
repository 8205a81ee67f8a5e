#include "engine/number_format.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr int kDigits = 16;

// The first 17 significant digits of value (> 0, finite) and the decimal exponent of the first.
// Correctly rounded digits decide the 16-digit rounding unless the 17th is a 5: then the exact
// value may lie on either side of the halfway point, and the exact expansion (at most 767
// significant digits for a double) decides.
int SignificantDigits(double value, char *digits) {
    char buffer[800];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                std::chars_format::scientific, kDigits);
    if (buffer[kDigits + 1] == '5') // "d.dddddddddddddddd": the 17th digit
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                               766);
    digits[0] = buffer[0];
    std::memcpy(digits + 1, buffer + 2, kDigits); // digits 2 to 17
    const char *e = std::strchr(buffer, 'e');
    int exponent = 0;
    std::from_chars(e + 2, result.ptr, exponent); // after the sign
    return e[1] == '-' ? -exponent : exponent;
}

// Adds one to the last digit of digits[0..count) with carry; returns true when the carry
// runs out of the first digit (all were 9s and are now 0s).
bool IncrementDigits(char *digits, int count) {
    for (int k = count - 1; k >= 0; --k) {
        if (digits[k] != '9') {
            ++digits[k];
            return false;
        }
        digits[k] = '0';
    }
    return true;
}

} // namespace

int FormatFixed(double value, int decimals, char *out) {
    char *p = out;
    if (std::signbit(value)) *p++ = '-';
    value = std::fabs(value);
    if (!std::isfinite(value)) {
        std::strcpy(p, std::isnan(value) ? "nan" : "inf");
        return static_cast<int>(p - out) + 3;
    }

    // Step 1: 16 significant digits, halves up. digit k has the weight 10^(exponent - k).
    char significant[kDigits + 1];
    int exponent = 0;
    if (value == 0.0) {
        std::memset(significant, '0', sizeof significant);
    } else {
        exponent = SignificantDigits(value, significant);
        if (significant[kDigits] >= '5' && IncrementDigits(significant, kDigits)) {
            significant[0] = '1';
            ++exponent;
        }
    }
    auto digitAt = [&](int k) { return k >= 0 && k < kDigits ? significant[k] : '0'; };

    // Step 2: the digits from the units (or the first significant digit) down to the last
    // decimal, then halves up on the next of the 16 digits.
    char fixed[MAX_NUMBER_TEXT];
    int length = 0;
    const int highest = exponent > 0 ? exponent : 0;
    for (int weight = highest; weight >= -decimals; --weight)
        fixed[length++] = digitAt(exponent - weight);
    if (digitAt(exponent + decimals + 1) >= '5' && IncrementDigits(fixed, length)) {
        std::memmove(fixed + 1, fixed, static_cast<size_t>(length));
        fixed[0] = '1';
        ++length;
    }

    const int integerDigits = length - decimals;
    std::memcpy(p, fixed, static_cast<size_t>(integerDigits));
    p += integerDigits;
    if (decimals > 0) {
        *p++ = '.';
        std::memcpy(p, fixed + integerDigits, static_cast<size_t>(decimals));
        p += decimals;
    }
    *p = '\0';
    return static_cast<int>(p - out);
}
