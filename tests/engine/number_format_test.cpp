// The two-step rounding of the number texts, against a reference that works on the exact
// decimal expansion of each double with big-integer arithmetic.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/number_format.h"

namespace {

// The exact decimal digits of mantissa x 2^twos x 5^fives, by repeated multiplication.
std::string ExactDigits(uint64_t mantissa, int twos, int fives) {
    std::vector<uint32_t> limbs; // base 10^9, least significant first
    for (; mantissa > 0; mantissa /= 1000000000) limbs.push_back(uint32_t(mantissa % 1000000000));
    auto multiply = [&](uint32_t factor) {
        uint64_t carry = 0;
        for (uint32_t &limb : limbs) {
            const uint64_t product = uint64_t(limb) * factor + carry;
            limb = uint32_t(product % 1000000000);
            carry = product / 1000000000;
        }
        if (carry) limbs.push_back(uint32_t(carry));
    };
    for (int i = 0; i < twos; ++i) multiply(2);
    for (int i = 0; i < fives; ++i) multiply(5);
    std::string digits = std::to_string(limbs.back());
    for (size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(limbs[i]);
        digits += std::string(9 - part.size(), '0') + part;
    }
    return digits;
}

// Adds one to a digit string, growing it on a carry out of the first digit.
void Increment(std::string &digits) {
    for (size_t k = digits.size(); k-- > 0;) {
        if (digits[k] != '9') {
            ++digits[k];
            return;
        }
        digits[k] = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string ReferenceFixed(double value, int decimals) {
    int exponent2 = 0;
    const double fraction = std::frexp(value, &exponent2); // value = fraction x 2^exponent2
    const uint64_t mantissa = uint64_t(std::ldexp(fraction, 53));
    exponent2 -= 53;
    // value = digits x 10^scale, exactly.
    std::string digits = mantissa == 0    ? "0"
                         : exponent2 >= 0 ? ExactDigits(mantissa, exponent2, 0)
                                          : ExactDigits(mantissa, 0, -exponent2);
    int scale = exponent2 >= 0 ? 0 : exponent2;
    // Step 1: 16 significant digits, halves up.
    if (digits.size() > 16) {
        const bool up = digits[16] >= '5';
        scale += int(digits.size()) - 16;
        digits.resize(16);
        if (up) Increment(digits);
    }
    // Step 2: the decimals, halves up on the next digit.
    const int drop = -(scale + decimals);
    if (drop <= 0) {
        digits += std::string(size_t(-drop), '0');
    } else {
        if (int(digits.size()) <= drop)
            digits = std::string(size_t(drop) + 1 - digits.size(), '0') + digits;
        const bool up = digits[digits.size() - size_t(drop)] >= '5';
        digits.resize(digits.size() - size_t(drop));
        if (up) Increment(digits);
    }
    if (int(digits.size()) <= decimals)
        digits = std::string(size_t(decimals) + 1 - digits.size(), '0') + digits;
    const size_t point = digits.size() - size_t(decimals);
    return decimals == 0 ? digits : digits.substr(0, point) + "." + digits.substr(point);
}

std::string Format(double value, int decimals) {
    char text[kMaxNumberText];
    const int length = FormatFixed(value, decimals, text);
    EXPECT_EQ(length, int(std::string(text).size()));
    return text;
}

TEST(FormatFixed, TiesRoundUpFromTheSixteenDigits) {
    struct Case {
        double value;
        int decimals;
        const char *text;
    };
    const Case cases[] = {
        {1.005, 2, "1.01"}, // stored as 1.00499999999999989...
        {0.125, 2, "0.13"},
        {2.675, 2, "2.68"},
        {12.125, 2, "12.13"},
        {9.995, 2, "9.99"}, // stored as 9.99499999999999921...: 16 digits keep it below
        {9.999, 2, "10.00"},
        {0.0, 2, "0.00"},
        {0.0, 9, "0.000000000"},
        {0.005, 2, "0.01"},
        {0.0049999, 2, "0.00"},
        {4.2349494e-5, 2, "0.00"},
        {249.68, 2, "249.68"},
        {18.010564713999997, 9, "18.010564714"},
        {1082077845.6874475, 9, "1082077845.687448000"},
        {1e20, 2, "100000000000000000000.00"},
        {123456789012345678.0, 2, "123456789012345700.00"},
        {99.995, 2, "100.00"},
        {0.1 + 0.2, 9, "0.300000000"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Format(c.value, c.decimals), c.text) << c.value;
        EXPECT_EQ(ReferenceFixed(c.value, c.decimals), c.text) << "reference, " << c.value;
    }
}

TEST(FormatFixed, SignAndNonFiniteValuesFollowPrintf) {
    EXPECT_EQ(Format(-2.5, 2), "-2.50");
    EXPECT_EQ(Format(-0.0, 2), "-0.00");
    EXPECT_EQ(Format(INFINITY, 2), "inf");
    EXPECT_EQ(Format(NAN, 9), "nan");
}

TEST(FormatFixed, AgreesWithTheExactReferenceOnAndNextToRoundingBoundaries) {
    // Decimals of 16 digits and a 5 after them sit exactly on the first rounding step's
    // boundary; the nearest double and its neighbours fall on either side of it, so the
    // correctly rounded 17th digit is often a 5 and the exact expansion must decide.
    std::mt19937_64 random(20261212);
    std::uniform_int_distribution<uint64_t> sixteenDigits(1000000000000000ull, 9999999999999999ull);
    std::uniform_int_distribution<int> shift(-12, 4);
    for (int i = 0; i < 3000; ++i) {
        const std::string text =
            std::to_string(sixteenDigits(random)) + "5e" + std::to_string(shift(random) - 16);
        const double near = std::strtod(text.c_str(), nullptr);
        for (double value : {near, std::nextafter(near, 0.0), std::nextafter(near, INFINITY)})
            for (int decimals : {2, 9})
                ASSERT_EQ(Format(value, decimals), ReferenceFixed(value, decimals))
                    << text << " " << decimals;
    }
}

TEST(FormatFixed, AgreesWithTheExactReferenceOnRandomDoubles) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-8, 14);
    for (int i = 0; i < 20000; ++i) {
        const double value = unit(random) * std::pow(10.0, magnitude(random));
        for (int decimals : {0, 2, 9})
            ASSERT_EQ(Format(value, decimals), ReferenceFixed(value, decimals)) << value;
    }
    // Whole numbers and halves, which tie in the second step.
    for (int n = 0; n < 2000; ++n)
        for (double value : {double(n), n + 0.5, n + 0.125, n + 0.005})
            ASSERT_EQ(Format(value, 2), ReferenceFixed(value, 2)) << value;
}

// The decimals of a value and of the four doubles on either side of it, against the exact
// reference.
// A percentage's two decimals the percent list's short way.
std::string PercentText(double value) {
    const uint64_t hundredths = number_format_detail::PercentHundredths(value);
    return std::to_string(hundredths / 100) + "." + char('0' + hundredths / 10 % 10) +
           char('0' + hundredths % 10);
}

void ExpectDecimalsAround(double center, int decimals = 2) {
    double below = center, above = center;
    for (int step = 0; step < 4; ++step) {
        for (double value : {below, above}) {
            ASSERT_EQ(Format(value, decimals), ReferenceFixed(value, decimals)) << value;
            if (decimals == 2 && value >= 1e-3 && value <= 100.0) {
                ASSERT_EQ(PercentText(value), ReferenceFixed(value, 2)) << value;
            }
        }
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, INFINITY);
    }
}

TEST(FormatFixed, TwoDecimalsNextToEveryHalfHundredthUpToOneHundred) {
    // The percent list's values, 0.001 to 100: whether the two steps round up is decided at a
    // hair below each half hundredth, within a few units in the last place of it. Each half,
    // also a tenth, a hundredth and a thousandth of it, and the doubles around them.
    for (int hundredths = 0; hundredths <= 10000; ++hundredths) {
        for (double scale : {1.0, 10.0, 100.0, 1000.0}) {
            const double half = (hundredths + 0.5) / 100.0 / scale;
            if (half > 100.0 || half < 1e-3) continue;
            ExpectDecimalsAround(half);
        }
    }
    EXPECT_EQ(Format(100.0, 2), "100.00");
    EXPECT_EQ(Format(std::nextafter(100.0, 0.0), 2), "100.00");
    EXPECT_EQ(Format(0.001, 2), "0.00");
}

TEST(FormatFixed, TwoDecimalsOfMassesNextToHalfHundredths) {
    // Masses of 100 to 10^7, two decimals decided in one step: at a hair below each half
    // hundredth, at the powers of ten where the first step's unit changes, and at the end of
    // that range.
    std::mt19937_64 random(1213);
    std::uniform_int_distribution<uint64_t> hundredths(10000, 999999999);
    std::vector<double> halves;
    for (int i = 0; i < 100000; ++i) halves.push_back((double(hundredths(random)) + 0.5) / 100.0);
    for (double power : {100.0, 1e3, 1e4, 1e5, 1e6, 1e7})
        for (double offset : {-0.005, 0.0, 0.005}) halves.push_back(power + offset);
    for (double half : halves) ExpectDecimalsAround(half);
}

TEST(FormatFixed, NineDecimalsOfMassesNextToHalfUnits) {
    // Exact masses of 10^-3 to 10^6, nine decimals decided in one step: next to each half unit
    // of the ninth decimal, at the powers of ten where the first step's unit changes, and at
    // the end of that range.
    std::mt19937_64 random(1214);
    std::uniform_int_distribution<uint64_t> units(1000000, 999999999999999);
    std::vector<double> halves;
    for (int i = 0; i < 100000; ++i) halves.push_back((double(units(random)) + 0.5) / 1e9);
    for (double power : {1e-3, 1e-2, 0.1, 1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6})
        for (double offset : {-5e-10, 0.0, 5e-10}) halves.push_back(power + offset);
    for (double half : halves) ExpectDecimalsAround(half, 9);
}

// std::to_chars's own text, for the numbers of the JSON form: sums of masses times counts,
// short decimals and their neighbours, and doubles of every size.
TEST(FormatShortest, SameTextAsToChars) {
    std::mt19937_64 random(1212);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto check = [](double value) {
        char quick[40], library[32];
        const int length = FormatShortest(value, quick);
        const char *end = std::to_chars(library, library + sizeof library, value).ptr;
        ASSERT_EQ(std::string(quick, size_t(length)), std::string(library, size_t(end - library)))
            << value;
    };
    for (int i = 0; i < 200000; ++i) {
        const double anySize = std::pow(10.0, unit(random) * 24.0 - 6.0);
        const double shortDecimal = std::round(unit(random) * 1e6) / 1000.0;
        const double total =
            shortDecimal * double(1 + random() % 40) + 15.9994 * double(random() % 9);
        for (double value : {anySize, shortDecimal, total}) {
            check(value);
            check(std::nextafter(value, 0.0));
            check(std::nextafter(value, INFINITY));
        }
    }
    for (double value : {0.0, -0.0, 1.0, 0.001, 0.1, 100000.0, 123000.0, 1e15, 999999999999999.9,
                         1e-7, 5e-324, -18.01528, double(INFINITY), double(NAN), 4.0, 1024.0})
        check(value);
}

} // namespace

#include "engine/significand.h"

namespace {

// The 128-bit path and the correctly-rounded-digits path (with its exact fallback) give the
// same 16 digits, on the rounding boundary and either side of it, wherever the fast one
// applies.
TEST(Significand, BothPathsAgreeOnAndNextToTheBoundaries) {
    std::mt19937_64 random(42);
    std::uniform_int_distribution<uint64_t> sixteenDigits(1000000000000000ull, 9999999999999999ull);
    std::uniform_int_distribution<int> exponent(-6, 15);
    int fast = 0, undecided = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text =
            std::to_string(sixteenDigits(random)) + "5e" + std::to_string(exponent(random) - 16);
        const double near = std::strtod(text.c_str(), nullptr);
        for (double value : {near, std::nextafter(near, 0.0), std::nextafter(near, INFINITY)}) {
            Significand quick;
            if (!SignificandFast(value, quick)) continue;
            ++fast;
            const Significand general = SignificandGeneral(value);
            ASSERT_EQ(quick.digits, general.digits) << text;
            ASSERT_EQ(quick.exponent, general.exponent) << text;
            char seventeen[32];
            std::snprintf(seventeen, sizeof seventeen, "%.16e", value);
            undecided += seventeen[17] == '5';
        }
    }
    EXPECT_GT(fast, 50000);     // the fast path covered the range
    EXPECT_GT(undecided, 1000); // and the general one often needed its exact expansion
}

TEST(Significand, FastPathKeepsToItsRange) {
    Significand s;
    // 1e-6 is stored just below 10^-6.
    for (double outside :
         {0.0, 9.99e-7, 1e-6, 1e16, 1e300, 5e-324, -1.0, double(INFINITY), double(NAN)})
        EXPECT_FALSE(SignificandFast(outside, s)) << outside;
    ASSERT_TRUE(SignificandFast(std::nextafter(1e-6, 1.0), s));
    EXPECT_EQ(s.digits, 1000000000000000ull);
    EXPECT_EQ(s.exponent, -6);
    ASSERT_TRUE(SignificandFast(9999999999999998.0, s));
    EXPECT_EQ(s.digits, 9999999999999998ull);
    // Just below 100000: 99999.999999999985448..., whose 17th digit 5 rounds the 16th up.
    ASSERT_TRUE(SignificandFast(std::nextafter(100000.0, 0.0), s));
    EXPECT_EQ(s.digits, 9999999999999999ull);
    EXPECT_EQ(s.exponent, 4);
}

TEST(FormatFixed, ValuesOutsideTheFastRangeStillFollowTheRule) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    for (int power : {-300, -40, -12, -7, 16, 17, 22, 40, 300}) {
        for (int i = 0; i < 200; ++i) {
            const double value = unit(random) * std::pow(10.0, power);
            ASSERT_EQ(Format(value, 9), ReferenceFixed(value, 9)) << value;
        }
    }
}

} // namespace
