#include "engine/significand.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace {

using u128 = unsigned __int128;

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
                               10000000000000000ull,
                               100000000000000000ull,
                               1000000000000000000ull,
                               10000000000000000000ull};

constexpr uint64_t kLowest16 = 1000000000000000ull;  // 10^15
constexpr uint64_t kBeyond16 = 10000000000000000ull; // 10^16

// The smallest double at or above 10^j, for j from -6 to 16 (from 10^0 on, 10^j itself).
constexpr double kTenTo[] = {0x1.0c6f7a0b5ed8ep-20,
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

} // namespace

bool SignificandFast(double value, Significand &out) {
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
    if (buffer[17] >= '5' && ++digits == kBeyond16) {
        digits = kLowest16;
        ++exponent;
    }
    return {digits, exponent};
}
