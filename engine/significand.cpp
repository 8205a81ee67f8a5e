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

u128 Pow10(int k) { // k from 0 to 38
    return k <= 19 ? u128(kPow10[k]) : u128(kPow10[19]) * kPow10[k - 19];
}

} // namespace

bool SignificandFast(double value, Significand &out) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = int(bits >> 52) & 0x7FF;
    if (biased == 0 || biased == 0x7FF || (bits >> 63) != 0) return false;
    if (!(value >= 1e-6 && value < 1e16)) return false;
    const uint64_t mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int shift = 1075 - biased; // value = mantissa / 2^shift, shift from -1 up

    // floor(binary exponent x log10 2) is the decimal exponent or one below it, so the scale
    // k = 15 - exponent starts at most one too high (at most 22: the product fits 128 bits)
    // and is corrected until 10^15 <= floor(value x 10^k) < 10^16.
    int exponent = ((biased - 1023) * 78913) >> 18;
    for (;;) {
        const u128 scaled = mantissa * Pow10(15 - exponent);
        uint64_t whole = uint64_t(shift > 0 ? scaled >> shift : scaled << -shift);
        if (whole >= kBeyond16 || whole < kLowest16) {
            exponent += whole >= kBeyond16 ? 1 : -1;
            continue;
        }
        // Halves up: the binary fraction dropped by the shift is at least one half exactly
        // when its highest bit is set.
        const bool half = shift > 0 && ((scaled >> (shift - 1)) & 1) != 0;
        if (half && ++whole == kBeyond16) {
            whole = kLowest16;
            ++exponent;
        }
        out = {whole, exponent};
        return true;
    }
}

Significand SignificandGeneral(double value) {
    if (value == 0.0) return {0, 0};
    char buffer[800];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
    if (buffer[17] == '5') // "d.dddddddddddddddd": the 17th digit
        result = std::to_chars(buffer, buffer + sizeof buffer, value,
                               std::chars_format::scientific, 766);
    uint64_t digits = uint64_t(buffer[0] - '0');
    for (int i = 2; i <= 16; ++i) digits = digits * 10 + uint64_t(buffer[i] - '0');
    const char *e = static_cast<const char *>(std::memchr(buffer, 'e', size_t(result.ptr - buffer)));
    int exponent = 0;
    std::from_chars(e + 2, result.ptr, exponent); // after the sign
    if (e[1] == '-') exponent = -exponent;
    if (buffer[17] >= '5' && ++digits == kBeyond16) {
        digits = kLowest16;
        ++exponent;
    }
    return {digits, exponent};
}
