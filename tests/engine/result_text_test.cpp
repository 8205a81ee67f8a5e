// The result texts of whole calculations, in every combination of the options, the same
// through the one-pass evaluation and through the window's stages.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "resources/resources.h"

namespace {

// Each result is computed twice, by CalculateResultText and by CalculateResultTextInFull, and both
// texts must match. The default reads with case translation.
std::string Calculate(const std::string &formula, bool exact, bool percent, bool translate = true) {
    // The module is registered once and shared by every call.
    static const HINSTANCE instance = RegisterModule(QuorvaneResources);
    char text[RESULT_TEXT_SIZE];
    CalculationOptions options;
    options.translate = translate;
    options.exact = exact;
    options.percent = percent;
    const int length = CalculateResultText(formula, options, instance, text);
    // The returned length must equal the length of the NUL-terminated text, so the terminator is
    // not counted.
    EXPECT_EQ(length, int(std::string(text).size()));
    char full[RESULT_TEXT_SIZE];
    const int fullLength = CalculateResultTextInFull(formula, options, instance, full);
    EXPECT_EQ(std::string(full, size_t(fullLength)), text) << formula;
    return text;
}

// The expected text for each pair of options: neither, exact only, percent only, and both.
struct TextCase {
    const char *formula;
    const char *molecular;
    const char *exact;
    const char *percent;
    const char *exactPercent;
};

// Percent lists run in atomic-number order, each entry "symbol value " with a trailing space. An
// empty formula gives a zero mass and an empty list. In "((H)200)0" the outer zero drops the
// group, so the 200 × 200 multiplier never becomes an error.
const TextCase kTexts[] = {
    {"H2O", "18.02", "18.010564714", "H 11.19 O 88.81 ", "H 11.19 O 88.81 "},
    {"OH2", "18.02", "18.010564714", "H 11.19 O 88.81 ", "H 11.19 O 88.81 "},
    {"C6H12O6", "180.16", "180.063388284", "H 6.71 C 40.00 O 53.28 ", "H 6.72 C 39.99 O 53.30 "},
    {"(CH3)2CO", "58.08", "58.041864862", "H 10.41 C 62.04 O 27.55 ", "H 10.42 C 62.02 O 27.56 "},
    {"^13CH4", "17.04", "17.034654987", "H 23.67 C 76.33 ", "H 23.67 C 76.33 "},
    {"CuSO4(H2O)5", "249.68", "248.934153130", "H 4.04 O 57.67 S 12.84 Cu 25.45 ",
     "H 4.05 O 57.83 S 12.84 Cu 25.28 "},
    {"Fe2(SO4)3", "399.87", "399.725069680", "O 48.01 S 24.05 Fe 27.93 ",
     "O 48.02 S 24.00 Fe 27.99 "},
    {"NaCl", "58.44", "57.958622429", "Na 39.34 Cl 60.66 ", "Na 39.67 Cl 60.33 "},
    {"^238U", "238.05", "238.050785780", "U 100.00 ", "U 100.00 "},
    // The chromium-54 row as mended: 53.938879 (it was once typed 53.988822).
    {"^54CrO3", "101.94", "101.923622920", "O 47.09 Cr 52.91 ", "O 47.08 Cr 52.92 "},
    {"C(H)0", "12.01", "12.000000000", "C 100.00 ", "C 100.00 "},
    {"U9999H", "2380051.98", "2380270.814839257", "H 0.00 U 100.00 ", "H 0.00 U 100.00 "},
    {"(H32767)32767", "1082201278.73", "1082077845.687448000", "H 100.00 ", "H 100.00 "},
    {"", "0.00", "0.000000000", "", ""},
    {"H0", "0.00", "0.000000000", "", ""},
    {"2H", "Error", "Error", "Error", "Error"},
    {")", "Error", "Error", "Error", "Error"},
    {"Xx", "Error", "Error", "Error", "Error"},
    // Outside the 16-bit limits: an error, never a wrapped-around mass.
    {"H40000", "Error", "Error", "Error", "Error"},
    {"((H)200)200", "Error", "Error", "Error", "Error"},
    {"^1014C", "Error", "Error", "Error", "Error"},
    {"((H)200)0", "0.00", "0.000000000", "", ""},
    {"((()2)200)200", "0.00", "0.000000000", "", ""},
};

TEST(ResultText, EveryOptionCombination) {
    for (const TextCase &c : kTexts) {
        // The 0 and 1 arguments convert to the exact and percent flags.
        EXPECT_EQ(Calculate(c.formula, 0, 0), c.molecular) << c.formula;
        EXPECT_EQ(Calculate(c.formula, 1, 0), c.exact) << c.formula;
        EXPECT_EQ(Calculate(c.formula, 0, 1), c.percent) << c.formula;
        EXPECT_EQ(Calculate(c.formula, 1, 1), c.exactPercent) << c.formula;
    }
}

TEST(ResultText, TranslationReachesTheScanner) {
    // The fourth argument turns translation on or off: "co" gives cobalt's mass only when case is
    // translated, and is an error read strictly.
    EXPECT_EQ(Calculate("co", 0, 0, 1), "58.93");
    EXPECT_EQ(Calculate("co", 0, 0, 0), "Error");
    EXPECT_EQ(Calculate("nacl", 0, 1, 1), "Na 39.34 Cl 60.66 ");
}

TEST(ResultText, PercentListOfEveryElementIsShownWhole) {
    std::string all;
    for (int e = 0; e < ELEMENT_COUNT; ++e) all += SymbolTable[e];
    // Every symbol written once must still fit into one formula of at most 254 characters.
    ASSERT_LE(all.size(), 254u);
    const std::string list = Calculate(all, 0, 1);
    // A list longer than 511 characters shows the text is not cut at that length.
    EXPECT_GT(list.size(), 511u);
    // Each element once, in atomic-number order, each "symbol percent " with two decimals.
    size_t position = 0;
    for (int e = 0; e < ELEMENT_COUNT; ++e) {
        const std::string prefix = std::string(SymbolTable[e]) + " ";
        ASSERT_EQ(list.compare(position, prefix.size(), prefix), 0) << list.substr(position);
        // This moves past the percent value to the next symbol. If no space is found, npos + 1
        // wraps to 0, which the next assertion catches.
        position = list.find(' ', position + prefix.size()) + 1;
        ASSERT_NE(position, 0u);
    }
    // The list must end exactly after the last element, with nothing more.
    EXPECT_EQ(position, list.size());
}

TEST(ResultText, UnreadableTextsAreErrors) {
    // 254 characters is the longest accepted text; 256.02 is 254 times hydrogen's mass, to two
    // decimals.
    EXPECT_EQ(Calculate(std::string(254, 'H'), 0, 0), "256.02");
    EXPECT_EQ(Calculate(std::string(255, 'H'), 0, 0), "Error");
    // The NUL inside the 7-byte string must make an error, not the mass of the "H2O" before it.
    EXPECT_EQ(Calculate(std::string("H2O\0H2O", 7), 0, 0), "Error");
}

} // namespace
