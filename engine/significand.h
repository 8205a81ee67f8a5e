// Step one of the number texts: a double rounded to 16 significant decimal digits, halves up,
// judged on the exact binary value. Two ways to the same answer, kept apart so tests can hold
// them against each other.
#pragma once

#include <bit>
#include <cstdint>

// value ~ digits x 10^(exponent - 15), with digits from 10^15 to 10^16 - 1 (0 for zero).
struct Significand {
    uint64_t digits;
    int exponent; // the decimal exponent of the first digit
};

// Exact 128-bit integer arithmetic for doubles from 10^-6 up to 10^16, where every
// number text of the calculator lies; returns false outside that range. Inline: it sits on
// the batch calculator's hottest path.
inline bool SignificandFast(double value, Significand &out);

// Any finite double >= 0: 17 correctly rounded digits decide, unless the 17th is a 5; then the
// value may sit on either side of the halfway point and its exact expansion decides.
Significand SignificandGeneral(double value);

namespace significand_detail {

using u128 = unsigned __int128;

inline constexpr uint64_t kPow10[] = {1ull,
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
                                      10000000000000000ull,
                                      100000000000000000ull,
                                      1000000000000000000ull,
                                      10000000000000000000ull};

inline constexpr uint64_t kLowest16 = 1000000000000000ull;  // 10^15
inline constexpr uint64_t kBeyond16 = 10000000000000000ull; // 10^16

// The smallest double at or above 10^j, for j from -6 to 16 (from 10^0 on, 10^j itself).
inline constexpr double kTenTo[] = {0x1.0c6f7a0b5ed8ep-20,
                                    0x1.4f8b588e368f1p-17,
                                    0x1.a36e2eb1c432dp-14,
                                    0x1.0624dd2f1a9fcp-10,
                                    0x1.47ae147ae147bp-7,
                                    0x1.999999999999ap-4,
                                    1e0,
                                    1e1,
                                    1e2,
                                    1e3,
                                    1e4,
                                    1e5,
                                    1e6,
                                    1e7,
                                    1e8,
                                    1e9,
                                    1e10,
                                    1e11,
                                    1e12,
                                    1e13,
                                    1e14,
                                    1e15,
                                    1e16};

} // namespace significand_detail

inline bool SignificandFast(double value, Significand &out) {
    using namespace significand_detail;
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = int(bits >> 52) & 0x7FF;
    if (!(value >= kTenTo[0] && value < 1e16)) return false; // also NaN; 1e16 is exact
    const uint64_t mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int shift = 1075 - biased; // value = mantissa / 2^shift, shift from -1 up

    // floor(binary exponent x log10 2) is the decimal exponent or one below it (from -7 on);
    // one comparison with the next power of ten settles it.
    const int guess = ((biased - 1023) * 78913) >> 18;
    int exponent = guess + (value >= kTenTo[guess + 7]);
    // value x 10^k with 10^15 <= floor < 10^16. One 64 x 64-bit product: 10^k itself fits
    // 64 bits up to k = 19, and up to k = 21 mantissa x 10^(k - 19) still does.
    const int k = 15 - exponent;
    const u128 scaled =
        k <= 19 ? u128(mantissa) * kPow10[k] : u128(mantissa * kPow10[k - 19]) * kPow10[19];
    uint64_t whole = uint64_t(shift > 0 ? scaled >> shift : scaled << -shift);
    // Halves up: the binary fraction dropped by the shift is at least one half exactly when its
    // highest bit is set.
    whole += shift > 0 ? uint64_t(scaled >> (shift - 1)) & 1 : 0;
    if (whole == kBeyond16) {
        whole = kLowest16;
        ++exponent;
    }
    out = {whole, exponent};
    return true;
}
