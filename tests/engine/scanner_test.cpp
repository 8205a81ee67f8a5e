// The scanner: symbol matching with and without case translation, digits, "^" prefixes.
#include <gtest/gtest.h>

#include "engine/symbol_match.h"
#include "tests/engine/token_helpers.h"

namespace {

using Tokens = std::vector<Token>;

struct ScanCase {
    const char *text;
    Tokens strict;     // TranslateFlag 0
    Tokens translated; // TranslateFlag 1
};

const ScanCase kWorkedExamples[] = {
    {"CO", {5, 7}, {5, 7}},
    {"Co", {26}, {26}},
    {"co", {-2, -2}, {26}},
    {"cO", {-2, 7}, {26}},
    {"cl", {-2, -2}, {16}},
    {"Cx", {5, -2}, {5, -2}},
    {"CL", {5, -2}, {5, -2}},
    {"SI", {15, 52}, {15, 52}},
    {"AG", {-2, -2}, {46}},
    {"NACL", {6, -2, 5, -2}, {6, 88, -2}},
    {"Hh", {0, -2}, {0, 0}},
    {"h2o", {-2, 107, -2}, {0, 107, 7}},
    {"NaCl", {10, 16}, {10, 16}},
    {"H2O", {0, 107, 7}, {0, 107, 7}},
    {"(CH3)2", {103, 5, 0, 108, 104, 107}, {103, 5, 0, 108, 104, 107}},
    {"12", {106, 107}, {106, 107}},
    {"^13C2", {6013, 107}, {6013, 107}},
    {"^13c", {-2}, {6013}},
    {"^35Cl", {17035}, {17035}},
    {"^2H2O", {1002, 107, 7}, {1002, 107, 7}},
    {"^C", {5}, {5}},
    {"^0C", {5}, {5}},
    {"^00013C", {6013}, {6013}},
    {"^13^C", {-2, 5}, {-2, 5}},
    {"^13(", {104013}, {104013}},
    {"C^13", {5, -1000}, {5, -1000}},
    {"^", {-1000}, {-1000}},
    {"^2", {-1000}, {-1000}},
    {"", {}, {}},
    // More edges: blanks and other bytes match nothing; "^" with a blank drops its number.
    {"C H4", {5, -2, 0, 109}, {5, -2, 0, 109}},
    {"^13 C", {-2, 5}, {-2, 5}},
    {"H\xE9O", {0, -2, 7}, {0, -2, 7}},
    {"\xC3\xA9", {-2, -2}, {-2, -2}},
    {"L", {-2}, {-2}}, // a two-letter symbol never takes the terminator as second letter
    {"C", {5}, {5}},
    {"^999C", {6999}, {6999}},
    // A mass number of 1000 or more is an error for the prefix with its symbol, never a
    // spill into the thousands of another element.
    {"^1014C", {-1000}, {-1000}},
    {"^1000Cl2", {-1000, 107}, {-1000, 107}},
    {"^65549C", {-1000}, {-1000}},
    {"^99999999999999999999H", {-1000}, {-1000}},
    {"^0999c", {-2}, {6999}},
};

TEST(ScanFormula, WorkedExamples) {
    for (const ScanCase &c : kWorkedExamples) {
        EXPECT_EQ(Scan(c.text, 0), c.strict) << '"' << c.text << "\" strict";
        EXPECT_EQ(Scan(c.text, 1), c.translated) << '"' << c.text << "\" translated";
    }
}

// The 2021 set adds the elements after lawrencium (symbol indices 115 Rf to 129 Og), which
// match only as written: with them written otherwise, and in everything else, the scan is the
// classic table's.
const ScanCase k2021Examples[] = {
    {"Og", {129}, {129}},
    {"og", {-2, -2}, {7, -2}},
    {"OG", {7, -2}, {7, -2}},
    {"Nh3", {124, 108}, {124, 108}},
    {"nh3", {-2, -2, 108}, {6, 0, 108}},
    {"NH3", {6, 0, 108}, {6, 0, 108}},
    {"hcn", {-2, -2, -2}, {0, 5, 6}},
    {"Cn", {123}, {123}},
    {"CN", {5, 6}, {5, 6}},
    {"Hs", {119}, {119}},
    {"Ts2", {128, 107}, {128, 107}},
    {"ts", {-2, -2}, {-2, 15}},
    {"RfDbSgBhMtDsRgFlMcLv",
     {115, 116, 117, 118, 120, 121, 122, 125, 126, 127},
     {115, 116, 117, 118, 120, 121, 122, 125, 126, 127}},
    {"^294Og", {130294}, {130294}},
    {"^14C", {6014}, {6014}},
    {"^13(", {104013}, {104013}},
    {"CuSO4(H2O)5",
     {28, 15, 7, 109, 103, 0, 107, 7, 104, 110},
     {28, 15, 7, 109, 103, 0, 107, 7, 104, 110}},
};

TEST(ScanFormulaWith, The2021SetAddsTheElementsAfterLawrenciumAsWritten) {
    for (const ScanCase &c : k2021Examples) {
        EXPECT_EQ(ScanWith(kData2021, c.text, false), c.strict) << '"' << c.text << "\" strict";
        EXPECT_EQ(ScanWith(kData2021, c.text, true), c.translated) << '"' << c.text << '"';
    }
    // Where no late symbol is written exactly, the two sets scan alike.
    for (const ScanCase &c : kWorkedExamples) {
        EXPECT_EQ(ScanWith(kData2021, c.text, false), c.strict) << '"' << c.text << '"';
        EXPECT_EQ(ScanWith(kData2021, c.text, true), c.translated) << '"' << c.text << '"';
        EXPECT_EQ(ScanWith(kClassicData, c.text, true), c.translated) << '"' << c.text << '"';
    }
}

TEST(ScanFormula, EmptyTextLeavesNoTokens) {
    TokenList list;
    list.LastIndex = 7;
    Scan("", 1, &list);
    EXPECT_EQ(list.LastIndex, -1);
}

TEST(ScanFormula, LongestFormulaYieldsOneTokenPerCharacterAtMost) {
    const std::string digits(254, '7'), symbols(254, 'H');
    EXPECT_EQ(Scan(digits, 1), Tokens(254, 112));
    EXPECT_EQ(Scan(symbols, 1), Tokens(254, 0));
    std::string pairs;
    while (pairs.size() < 254) pairs += "Cl";
    EXPECT_EQ(Scan(pairs, 0), Tokens(127, 16));
}

TEST(ScanFormula, TextLongerThanAFormulaEndsInAnError) {
    // Never the mass of its first 254 characters: the scan ends with an unknown token.
    Tokens expected(254, 0);
    expected.push_back(TOKEN_UNKNOWN);
    EXPECT_EQ(Scan(std::string(255, 'H'), 1), expected);
    EXPECT_EQ(Scan(std::string(3000, 'H'), 1), expected);
    // A last symbol that runs past the 254th character counts as too long as well.
    const Tokens lastPair = Scan(std::string(253, 'H') + "He", 1);
    EXPECT_EQ(lastPair.back(), TOKEN_UNKNOWN);
    // So does a "^" prefix whose zeros run past the end of a formula.
    EXPECT_EQ(Scan("^" + std::string(300, '0') + "C", 1), Tokens({5, TOKEN_UNKNOWN}));
}

TEST(CaseConversion, OnlyTheAsciiLettersChange) {
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const bool upper = code >= 'A' && code <= 'Z', lower = code >= 'a' && code <= 'z';
        EXPECT_EQ(ToLowerAscii(c), upper ? code + 32 : c) << code;
        EXPECT_EQ(ToUpperAscii(c), lower ? code - 32 : c) << code;
    }
}

TEST(LookupSymbol, RemembersExactlyWhatTheSearchFinds) {
    for (const DataSet *set : kDataSets) {
        for (bool flag : {false, true}) {
            for (int c = 1; c < 256; ++c) {
                for (int n = 0; n < 256; ++n) {
                    const SymbolMatch searched = MatchSymbol(*set, char(c), char(n), flag);
                    const RememberedMatch remembered = LookupSymbol(*set, char(c), char(n), flag);
                    ASSERT_EQ(remembered.Found(), searched.quality > 0)
                        << set->name << " " << c << " " << n << " " << flag;
                    if (searched.quality > 0) {
                        ASSERT_EQ(remembered.Best(), searched.best) << c << " " << n;
                        ASSERT_EQ(remembered.Length(), set->symbols[searched.best][1] ? 2 : 1);
                    } else {
                        ASSERT_EQ(remembered.Length(), 1);
                    }
                }
            }
        }
    }
}

} // namespace
