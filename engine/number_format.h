// Fixed-point text of a double with the calculator's own rounding: the value is first rounded
// to 16 significant digits (halves up, from its exact binary value), and the requested
// decimals are then taken from those digits, halves up again. So 1.005 (stored just below)
// gives "1.01", and digits past the 16th significant one print as zeros.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/significand.h"

// Longest text: 309 integer digits of the largest double, the point and the decimals.
inline constexpr int kMaxNumberText = 330;

// Any value, any decimals (at most 17), out of line.
int FormatFixedInFull(double value, int decimals, char *out);

namespace number_format_detail {

// Two or nine decimals of a value from 10^-3 to below 10^7 (two) or 10^6 (nine) without making
// the 16 digits. With the value = mantissa / 2^shift and n the whole part of value x 10^d, the
// two steps round up exactly when the rest of value x 10^d, in units of 2^-shift, is at least
// 2^(shift-1) - 2^(shift-1) / P, P = 10^(15 - exponent - d) the units of the first step in one
// of the last decimal (10 or more in those ranges): a least rest that depends only on the
// binary exponent and on whether the value lies below the power of ten that may fall among
// the values of that exponent, so it is looked up, not worked out.
struct OneStepBinade {
    double tenAbove;          // the smallest double at or above the next power of ten
    uint64_t leastRest[2][2]; // [two decimals, nine][below it, from it on]
};
inline constexpr int kFirstOneStepBinade = -10; // 2^-10 < 10^-3
inline constexpr int kOneStepBinades = 34;      // to 2^23 < 10^7 < 2^24

constexpr std::array<OneStepBinade, kOneStepBinades> MakeOneStepBinades() {
    using significand_detail::kPow10;
    using significand_detail::kTenTo;
    std::array<OneStepBinade, kOneStepBinades> binades{};
    for (int i = 0; i < kOneStepBinades; ++i) {
        const int e = kFirstOneStepBinade + i, shift = 52 - e;
        const int guess = (e * 78913) >> 18; // the decimal exponent of 2^e
        binades[i].tenAbove = kTenTo[guess + 7];
        for (int nine = 0; nine < 2; ++nine)
            for (int above = 0; above < 2; ++above) {
                const int power = 15 - (guess + above) - (nine ? 9 : 2);
                if (power < 1) continue; // past the range
                const uint64_t half = uint64_t(1) << (shift - 1);
                binades[i].leastRest[nine][above] = half - half / kPow10[power];
            }
    }
    return binades;
}
inline constexpr std::array<OneStepBinade, kOneStepBinades> kOneStepBinadeTable =
    MakeOneStepBinades();

// The whole number of units of the last of `decimals` (2 or 9) decimals; the value must be in
// its range.
template <int decimals> inline uint64_t DecimalsInRange(double value) {
    static_assert(decimals == 2 || decimals == 9);
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = int(bits >> 52);
    const uint64_t mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int shift = 1075 - biased; // value = mantissa / 2^shift, shift from 29 to 62
    const OneStepBinade &binade = kOneStepBinadeTable[biased - 1023 - kFirstOneStepBinade];
    const uint64_t mask = (1ull << shift) - 1;
    uint64_t whole, rest;
    if constexpr (decimals == 2) {
        const uint64_t scaled = mantissa * 100; // below 2^60
        whole = scaled >> shift;
        rest = scaled & mask;
    } else {
        const significand_detail::u128 scaled =
            significand_detail::u128(mantissa) * 1000000000u; // below 2^83
        whole = uint64_t(scaled >> shift);
        rest = uint64_t(scaled) & mask;
    }
    // Both least rests loaded, one chosen: no load waits on the comparison.
    const uint64_t *leastRests = binade.leastRest[decimals == 9];
    const uint64_t below = leastRests[0], from = leastRests[1];
    return whole + (rest >= (value >= binade.tenAbove ? from : below));
}

// DecimalsInRange<2> of a value from 0.001 to 100, a percentage, the short way: the product
// with 100 in floating point lies within 10^-12 of the exact one (its unit in the last place
// is at most 2^-39), and the first rounding, to 16 significant digits, moves the value by at
// most 5 x 10^-12 hundredths; so when the product's fraction lies further than 10^-9 from a
// half, both steps round as halves up on the product does. Else the exact way.
inline uint64_t PercentHundredths(double value) {
    const double scaled = value * 100.0;
    const double whole = double(int64_t(scaled));
    const double fraction = scaled - whole; // exact: the bits of scaled below the point
    if (std::fabs(fraction - 0.5) > 1e-9) [[likely]]
        return uint64_t(whole) + (fraction > 0.5);
    return DecimalsInRange<2>(value);
}

// The whole parts "0." to "100." of a percentage, each in four bytes, and their lengths.
struct WholePercentTexts {
    char text[101][4];
    uint8_t length[101];
};
constexpr WholePercentTexts MakeWholePercentTexts() {
    WholePercentTexts texts{};
    for (int whole = 0; whole <= 100; ++whole) {
        int length = 0;
        if (whole >= 100) texts.text[whole][length++] = '1';
        if (whole >= 10) texts.text[whole][length++] = char('0' + whole / 10 % 10);
        texts.text[whole][length++] = char('0' + whole % 10);
        texts.text[whole][length++] = '.';
        texts.length[whole] = uint8_t(length);
    }
    return texts;
}
inline constexpr WholePercentTexts kWholePercentTexts = MakeWholePercentTexts();

// "0.00" to "100.00" and a NUL, the whole part looked up; returns the length.
inline int WriteHundredths(char *out, uint64_t hundredths) {
    static constexpr char kTwoDigits[] =
        "00010203040506070809101112131415161718192021222324252627282930313233"
        "34353637383940414243444546474849505152535455565758596061626364656667"
        "6869707172737475767778798081828384858687888990919293949596979899";
    const uint32_t whole = uint32_t(hundredths) / 100, fraction = uint32_t(hundredths) % 100;
    const int length = kWholePercentTexts.length[whole];
    std::memcpy(out, kWholePercentTexts.text[whole], 4);
    std::memcpy(out + length, kTwoDigits + 2 * fraction, 2);
    out[length + 2] = '\0';
    return length + 2;
}

} // namespace number_format_detail

// The text of `hundredths` (below 10^9) with two decimals and a NUL; returns its length.
int WriteTwoDecimals(char *out, uint64_t hundredths);

// Writes the text and a terminating NUL to out (at least kMaxNumberText bytes, decimals at
// most 17) and returns its length. Inline for two decimals of a percentage or a mass, the rest
// out of line.
inline int FormatFixed(double value, int decimals, char *out) {
    if (decimals == 2 && value >= significand_detail::kTenTo[3] && value < 1e7) { // also NaN
        const uint64_t hundredths = number_format_detail::DecimalsInRange<2>(value);
        return hundredths <= 10000 ? number_format_detail::WriteHundredths(out, hundredths)
                                   : WriteTwoDecimals(out, hundredths);
    }
    return FormatFixedInFull(value, decimals, out);
}

// The shortest text that reads back as the same double, exactly as std::to_chars(first, last,
// value) writes it (fixed or scientific, whichever is shorter; the closest of the shortest).
// Writes no NUL and returns the length; out needs room for 40 bytes. Quick for the calculator's
// figures (10^-3 to 10^15), for the machine-readable forms that give each total as a number.
int FormatShortest(double value, char *out);
