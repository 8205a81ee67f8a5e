// Debian 12's Emscripten (3.1.6) comes with libc++ 13, which lacks three C++20 and C++17
// pieces that the engine and the layer use: std::bit_cast and the floating-point forms of
// std::to_chars and std::from_chars. The web build includes this file before every source (see
// the top-level CMakeLists.txt); with a libc++ that has them it adds nothing.
//
// The forms with a precision are printf's, which the standard defines them by, and musl's
// printf (Emscripten's) is exact to every digit; the shortest form tries 1 to 17 significant
// digits and keeps the first that reads back as the same double, laid out fixed or scientific
// as the standard chooses (the shorter, fixed on a tie).
#pragma once

#include <version>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From &from) noexcept {
    return __builtin_bit_cast(To, from);
}

namespace libcxx_compat {

inline to_chars_result Copy(char *first, char *last, const char *text, size_t size) {
    if (static_cast<size_t>(last - first) < size) return {last, errc::value_too_large};
    memcpy(first, text, size);
    return {first + size, errc{}};
}

inline to_chars_result Printed(char *first, char *last, const char *format, int precision,
                               double value) {
    int size = snprintf(nullptr, 0, format, precision, value);
    if (size < 0) return {last, errc::value_too_large};
    string text(static_cast<size_t>(size) + 1, '\0');
    snprintf(text.data(), text.size(), format, precision, value);
    return Copy(first, last, text.data(), static_cast<size_t>(size));
}

} // namespace libcxx_compat

inline to_chars_result to_chars(char *first, char *last, double value, chars_format format,
                                int precision) {
    const char *printfFormat = format == chars_format::scientific ? "%.*e"
                               : format == chars_format::fixed    ? "%.*f"
                               : format == chars_format::hex      ? "%.*a"
                                                                  : "%.*g";
    return libcxx_compat::Printed(first, last, printfFormat, precision < 0 ? 6 : precision, value);
}

inline to_chars_result to_chars(char *first, char *last, double value) {
    using libcxx_compat::Copy;
    if (isnan(value))
        return signbit(value) ? Copy(first, last, "-nan", 4) : Copy(first, last, "nan", 3);
    if (isinf(value)) return value < 0 ? Copy(first, last, "-inf", 4) : Copy(first, last, "inf", 3);
    if (value == 0) return signbit(value) ? Copy(first, last, "-0", 2) : Copy(first, last, "0", 1);
    // The fewest significant digits that read back as the value: "d.ddde+XX".
    char scientific[40];
    for (int precision = 0; precision <= 16; ++precision) {
        snprintf(scientific, sizeof scientific, "%.*e", precision, value);
        if (strtod(scientific, nullptr) == value) break;
    }
    const char *text = scientific;
    string sign = *text == '-' ? "-" : "";
    if (!sign.empty()) ++text;
    string digits(1, text[0]);
    const char *e = strchr(text, 'e');
    if (text[1] == '.') digits.append(text + 2, e);
    const int exponent = atoi(e + 1);
    string sci = sign + digits.substr(0, 1);
    if (digits.size() > 1) sci += "." + digits.substr(1);
    char tail[8];
    snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', abs(exponent));
    sci += tail;
    string fixed = sign;
    const int count = static_cast<int>(digits.size());
    if (exponent >= 0) {
        fixed += digits.substr(0, static_cast<size_t>(min(count, exponent + 1)));
        if (count <= exponent + 1)
            fixed.append(static_cast<size_t>(exponent + 1 - count), '0');
        else
            fixed += "." + digits.substr(static_cast<size_t>(exponent + 1));
    } else {
        fixed += "0." + string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    const string &chosen = fixed.size() <= sci.size() ? fixed : sci;
    return Copy(first, last, chosen.data(), chosen.size());
}

inline from_chars_result from_chars(const char *first, const char *last, double &value,
                                    chars_format = chars_format::general) {
    // No sign but '-', no spaces, no "0x" (which strtod would take).
    if (first == last || *first == '+' || isspace(static_cast<unsigned char>(*first)) ||
        memchr(first, 'x', static_cast<size_t>(last - first)) != nullptr ||
        memchr(first, 'X', static_cast<size_t>(last - first)) != nullptr)
        return {first, errc::invalid_argument};
    string text(first, last);
    char *end = nullptr;
    errno = 0;
    double read = strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char *stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc{}};
}

} // namespace std

#endif
