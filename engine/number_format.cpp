#include "engine/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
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

// The eight decimal digits of v (below 10^8), each in a byte of its own (0 to 9), the first in
// the lowest byte, so that they lie in memory in the order written: v split into halves of
// four digits, each half into pairs, each pair into digits, all lanes at once.
inline uint64_t EightDigits(uint32_t v) {
    const uint64_t halves = (v / 10000) | (uint64_t(v % 10000) << 32);
    const uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007Full; // lane / 100
    const uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full; // lane / 10
    return tens | ((pairs - tens * 10) << 8);
}
constexpr uint64_t kEightZeros = 0x3030303030303030ull; // "00000000", added to make digits text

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
    } else if (integer < 10000) { // most masses: three or four digits, no loop either
        const uint64_t high = integer / 100, low = integer % 100;
        const int highDigits = high < 10 ? 1 : 2;
        std::memcpy(p, kTwoDigits + 2 * high + (high < 10), 2);
        std::memcpy(p + highDigits, kTwoDigits + 2 * low, 2);
        integerDigits = highDigits + 2;
    } else {
        integerDigits = CountDigits(integer);
        WriteDigits(p + integerDigits, integer);
    }
    char *end = p + integerDigits;
    *end = '.';
    if constexpr (decimals == 9) { // the first decimal, then eight at once
        end[1] = char('0' + fraction / 100000000);
        const uint64_t eight = EightDigits(uint32_t(fraction % 100000000)) + kEightZeros;
        std::memcpy(end + 2, &eight, 8);
        return end + 10;
    }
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
    // Masses to two decimals, the text answer's, and to nine, the exact mass's: the rounding
    // decided in one step, no digits dropped one by one.
    if (value >= significand_detail::kTenTo[3] && value < (decimals == 2 ? 1e7 : 1e6)) {
        char *p = WriteFixed<decimals>(out, number_format_detail::DecimalsInRange<decimals>(value));
        *p = '\0';
        return int(p - out);
    }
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

int WriteTwoDecimals(char *out, uint64_t hundredths) {
    char *p = WriteFixed<2>(out, hundredths);
    *p = '\0';
    return int(p - out);
}

int FormatFixedInFull(double value, int decimals, char *out) {
    if (decimals == 2) return FormatFixedQuick<2>(value, out);
    if (decimals == 9) return FormatFixedQuick<9>(value, out);
    return FormatFixedGeneral(value, decimals, out);
}

namespace {

// The n-digit decimal nearest to value = mantissa / 2^shift, as the whole number `digits`
// (10^(n-1) to 10^n) where `power` = n - 1 - the value's decimal exponent; ties to even.
// Returns whether it reads back as the value: whether it lies within half a unit in the last
// place of it (on the boundary, the reading rounds to the even mantissa).
[[gnu::always_inline]] inline bool NearestDigits(uint64_t mantissa, int shift, int power,
                                                 uint64_t &digits) {
    using significand_detail::u128;
    const u128 scaled = u128(mantissa) * kPow10[power];
    const uint64_t whole = uint64_t(scaled >> shift);
    const uint64_t rest = uint64_t(scaled) & ((1ull << shift) - 1);
    const uint64_t half = 1ull << (shift - 1);
    // Whether to round up, and how far the digits then lie from the value, in arithmetic on
    // the comparisons: as branches, which the digits decide at random, they were mispredicted
    // about half the time.
    const uint64_t up = uint64_t(rest > half) | (uint64_t(rest == half) & whole);
    // In units of 2^-shift.
    const uint64_t distance = rest ^ ((rest ^ ((1ull << shift) - rest)) & (0 - (up & 1)));
    digits = whole + (up & 1);
    const uint64_t twice = 2 * distance, unit = kPow10[power];
    return (uint64_t(twice < unit) | (uint64_t(twice == unit) & ~mantissa)) & 1;
}

int ToChars(double value, char *out) {
    return int(std::to_chars(out, out + 32, value).ptr - out);
}

} // namespace

int FormatShortest(double value, char *out) {
    using significand_detail::kTenTo;
    // The quick way needs a rounding interval even on both sides (no power of two) and a
    // value whose digits fit the 128-bit products.
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const uint64_t fraction = bits & ((1ull << 52) - 1);
    if (!(value >= kTenTo[3] && value < 1e15) || fraction == 0) return ToChars(value, out);
    const int biased = int(bits >> 52);
    const uint64_t mantissa = fraction | (1ull << 52);
    const int shift = 1075 - biased; // from 3 to 62
    const int guess = ((biased - 1023) * 78913) >> 18;
    const int exponent = guess + (value >= kTenTo[guess + 7]); // -3 to 14

    // At most 15 digits: the only such decimal that reads back (15-digit decimals lie further
    // apart than doubles), its zeros at the end dropped. Else the nearest of 16, else of 17.
    // All three are made and one chosen, without a branch the data would decide.
    uint64_t fifteen, sixteen, seventeen;
    const bool fifteenReads = NearestDigits(mantissa, shift, 14 - exponent, fifteen);
    const bool sixteenReads = NearestDigits(mantissa, shift, 15 - exponent, sixteen);
    NearestDigits(mantissa, shift, 16 - exponent, seventeen);
    // The chosen digits as 17, those of a shorter choice followed by zeros; sixteen or
    // seventeen, which the digits decide at random, chosen by a mask.
    const uint64_t sixteenMask = 0 - uint64_t(sixteenReads);
    const uint64_t sixteenOrMore = ((sixteen * 10) & sixteenMask) | (seventeen & ~sixteenMask);
    const uint64_t aligned = fifteenReads ? fifteen * 100 : sixteenOrMore;
    if (aligned >= kPow10[17]) return ToChars(value, out); // rounded up to a power of ten
    // Each digit in a byte of its own, in the order written: the first, then two groups of
    // eight. Of fifteen digits, the zeros at the end are the zero bytes at the top of a group.
    const uint64_t high = aligned / 100000000, low = aligned % 100000000; // 9 and 8 digits
    const uint64_t middleDigits = EightDigits(uint32_t(high % 100000000));
    const uint64_t lastDigits = EightDigits(uint32_t(low));
    // (Of fifteen digits all zero in the last group, the middle one's count: 1 when it is
    // all zero too.)
    const int fifteenCount = lastDigits != 0
                                 ? 17 - int(unsigned(std::countl_zero(lastDigits)) / 8)
                                 : 9 - int(unsigned(std::countl_zero(middleDigits)) / 8);
    const int count = fifteenReads ? fifteenCount : 17 - int(sixteenReads);
    // The scientific form, shorter for a whole number with many zeros (such as 1e+05), is left
    // to the library.
    if (exponent >= 0 && count <= exponent + 1 && count + (count > 1) + 4 < exponent + 1)
        return ToChars(value, out);
    char digits[32] = {};
    digits[0] = char('0' + high / 100000000);
    const uint64_t middle = middleDigits + kEightZeros, last = lastDigits + kEightZeros;
    std::memcpy(digits + 1, &middle, 8);
    std::memcpy(digits + 9, &last, 8);
    if (exponent < 0) { // 0.00ddd: the digits after "0." and the zeros below 1
        const int lead = 1 - exponent;
        std::memcpy(out, "0.00", 4);
        std::memcpy(out + lead, digits, 17);
        return lead + count;
    }
    // The whole part, the point, the rest: fixed-size copies, each past the last one's end
    // where the next begins. A whole number gets the zeros of the aligned digits.
    const int whole = exponent + 1;
    std::memcpy(out, digits, 16);
    std::memcpy(out + whole + 1, digits + whole, 16);
    out[whole] = '.';
    return count <= whole ? whole : count + 1;
}
