// The extended syntax: each notation against the formula that spells it out in the formula
// language (the same masses to the bit, the same Hill formula), masses computed by hand, each
// error with its column, the notes and the warnings on what the classic syntax would do, the
// names it knows, and, on random texts, that whatever it reads reads back in classic syntax.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/extended_reader.h"
#include "engine/extended_symbols.h"
#include "engine/reading.h"
#include "resources/resources.h"

namespace {

// The resource module is registered once, on the first call, through a function-local static.
// Every later call returns that same handle, so all result texts below share one registration.
HINSTANCE Instance() {
    static const HINSTANCE instance = RegisterModule(QuorvaneResources);
    return instance;
}

// Computes the result text through either the extended or the classic path with the same options,
// and cuts the buffer at the returned length. The first option is false in every call, so only
// exact and percent vary.
std::string ResultText(std::string_view formula, bool exact, bool percent, bool extended) {
    char text[RESULT_TEXT_SIZE];
    const CalculationOptions options{false, exact, percent};
    const int length = extended ? CalculateExtendedResultText(formula, options, Instance(), text)
                                : CalculateResultText(formula, options, Instance(), text);
    return std::string(text, size_t(length));
}

// Turns diagnostics into pairs of column and message, which compare with EXPECT_EQ and print
// readably when a check fails.
std::vector<std::pair<int, std::string>> Listed(const std::vector<Diagnostic> &diagnostics) {
    std::vector<std::pair<int, std::string>> listed;
    for (const Diagnostic &d : diagnostics) listed.push_back({d.column, d.message});
    return listed;
}

struct SpelledOut {
    const char *extended;
    const char *classic; // the same formula in the formula language, written by hand
    const char *hill;
};

// Every notation, alone and together, against the formula that spells it out. The masses are
// those of the spelled-out formula to the bit: the translation is that formula.
TEST(ExtendedReader, ReadsEachNotationAsTheFormulaThatSpellsItOut) {
    // Each case gives the extended text, a hand-written classic spelling and the Hill formula. In
    // that formula carbon and hydrogen come first and the rest follow alphabetically; with no
    // carbon, everything is alphabetical, as in CuH10O9S. A leading coefficient multiplies only
    // the part before the next separator, so 2CaSO4 with H2O becomes (CaSO4)2H2O.
    const SpelledOut cases[] = {
        {"CuSO4\xC2\xB7"
         "5H2O",
         "CuSO4(H2O)5", "CuH10O9S"},
        {"CuSO4.5H2O", "CuSO4(H2O)5", "CuH10O9S"},
        {"CuSO4*5H2O", "CuSO4(H2O)5", "CuH10O9S"},
        {"CuSO4\xE2\x80\xA2"
         "5H2O",
         "CuSO4(H2O)5", "CuH10O9S"},
        {"CuSO4 \xC2\xB7 5H2O", "CuSO4(H2O)5", "CuH10O9S"},
        {"CuSO4  .5H2O", "CuSO4(H2O)5", "CuH10O9S"},
        {"2CaSO4\xC2\xB7H2O", "(CaSO4)2H2O", "Ca2H2O9S2"},
        {"Na2CO3\xC2\xB7"
         "10H2O",
         "Na2CO3(H2O)10", "CH20Na2O13"},
        {"2Na2CO3\xC2\xB7"
         "3H2O2",
         "(Na2CO3)2(H2O2)3", "C2H6Na4O12"},
        {"AlCl3.6NH3.H2O", "AlCl3(NH3)6H2O", "AlCl3H20N6O"},
        {"5H2O", "(H2O)5", "H10O5"},
        {"K3[Fe(CN)6]", "K3(Fe(CN)6)", "C6FeK3N6"},
        {"[Co(NH3)6]Cl3", "(Co(NH3)6)Cl3", "Cl3CoH18N6"},
        {"Fe2{SO4}3", "Fe2(SO4)3", "Fe2O12S3"},
        {"{[Cu(H2O)4]}SO4\xC2\xB7H2O", "((Cu(H2O)4))SO4H2O", "CuH10O9S"},
        {"CD3OD", "C^2H3O^2H", "C^2H4O"},
        {"D2O", "^2H2O", "^2H2O"},
        {"HDO", "H^2HO", "H^2HO"},
        {"T2O", "^3H2O", "^3H2O"},
        {"CuSO4\xC2\xB7"
         "5D2O",
         "CuSO4(^2H2O)5", "Cu^2H10O9S"},
        {"C\xE2\x82\x86H\xE2\x82\x81\xE2\x82\x82O\xE2\x82\x86", "C6H12O6", "C6H12O6"},
        {"\xC2\xB9\xC2\xB3"
         "CH\xE2\x82\x84",
         "^13CH4", "^13CH4"},
        {"\xC2\xB9\xE2\x81\xB8O\xE2\x82\x82", "^18O2", "^18O2"},
        {"\xC2\xB2\xC2\xB3\xE2\x81\xB5UF\xE2\x82\x86", "^235UF6", "F6^235U"},
        {"[13C]H4", "^13CH4", "^13CH4"},
        {"[13C]2H6", "^13C2H6", "^13C2H6"},
        {"[13C]\xE2\x82\x82H6", "^13C2H6", "^13C2H6"},
        {"CH3[13C]H2OH", "CH3^13CH2OH", "C^13CH6O"},
        {"[2H]2O", "^2H2O", "^2H2O"},
        {"[^13C]H4", "(^13C)H4", "^13CH4"},
        {"MeOH", "(CH3)OH", "CH4O"},
        {"EtOH", "(C2H5)OH", "C2H6O"},
        {"Me2CO", "(CH3)2CO", "C3H6O"},
        {"Et3N", "(C2H5)3N", "C6H15N"},
        {"nPrOH", "(C3H7)OH", "C3H8O"},
        {"iPrOH", "(C3H7)OH", "C3H8O"},
        {"Bu4NBr", "(C4H9)4NBr", "C16H36BrN"},
        {"tBuOH", "(C4H9)OH", "C4H10O"},
        {"Ph3P", "(C6H5)3P", "C18H15P"},
        {"PhMe", "(C6H5)(CH3)", "C7H8"},
        {"BnBr", "(C7H7)Br", "C7H7Br"},
        {"BzCl", "(C7H5O)Cl", "C7H5ClO"},
        {"BocNH2", "(C5H9O2)NH2", "C5H11NO2"},
        {"CbzCl", "(C8H7O2)Cl", "C8H7ClO2"},
        {"MsCl", "(CH3SO2)Cl", "CH3ClO2S"},
        {"TfOH", "(CF3SO2)OH", "CHF3O3S"},
        {"Pd(PPh3)4", "Pd(P(C6H5)3)4", "C72H60P4Pd"},
        {"2[Me3Si]2O\xC2\xB7"
         "D2O",
         "(((CH3)3Si)2O)2^2H2O", "C12H36^2H2O3Si4"},
        // The elements next to the new names stay what they were.
        {"DyTbTcTeThTiTlTmTa", "DyTbTcTeThTiTlTmTa", "DyTaTbTcTeThTiTlTm"},
        {"BBeBiBkBrBaB", "BBeBiBkBrBaB", "B2BaBeBiBkBr"},
        {"", "", ""},
    };
    for (const SpelledOut &c : cases) {
        SCOPED_TRACE(c.extended);
        const ExtendedTranslation translation = TranslateExtended(c.extended);
        ASSERT_TRUE(translation.ok) << translation.error.message;
        const Reading reading = ReadExtended(c.extended, true);
        ASSERT_TRUE(reading.ok) << reading.error.message;
        EXPECT_EQ(reading.hill, c.hill);
        // Only the number of count entries is compared with the classic reading of the spelling;
        // the masses below settle what those entries hold.
        EXPECT_EQ(reading.counts.size(), ReadFormula(c.classic, false).counts.size());
        // A note at column 1, "read as" plus the Hill formula, is expected exactly when the text
        // differs from its spelling. Classic texts, such as the rows of plain elements and the
        // empty text, get none.
        const bool notation = std::strcmp(c.extended, c.classic) != 0;
        std::vector<std::pair<int, std::string>> notes;
        if (notation) notes.push_back({1, std::string("read as ") + c.hill});
        EXPECT_EQ(Listed(reading.notes), notes);
        MassOutcome average, exact, spelledAverage, spelledExact;
        // The translation and the hand spelling are evaluated apart and must agree with ==. Mass
        // times multiplier is taken before the count, so a different grouping of the same atoms
        // could change the last bit.
        EvaluateBothMasses(translation.classic, false, average, exact);
        EvaluateBothMasses(c.classic, false, spelledAverage, spelledExact);
        ASSERT_EQ(average.Ok, 1);
        EXPECT_EQ(spelledAverage.Ok, 1);
        EXPECT_EQ(average.GrandTotal, spelledAverage.GrandTotal);
        EXPECT_EQ(exact.GrandTotal, spelledExact.GrandTotal);
        for (int e = 0; e < ELEMENT_COUNT; ++e)
            EXPECT_EQ(average.ElementTotals[e], spelledAverage.ElementTotals[e]) << e;
        // All four combinations of exact and percent must give the same text on the extended path
        // for the extended text as on the classic path for the spelling.
        for (bool exactMass : {false, true})
            for (bool percent : {false, true})
                EXPECT_EQ(ResultText(c.extended, exactMass, percent, true),
                          ResultText(c.classic, exactMass, percent, false));
    }
}

// Masses summed by hand from the classic table (H 1.00794, C 12.011, N 14.0067, O 15.9994,
// S 32.06, K 39.0983, Ca 40.08, Fe 55.847, Cu 63.546; ^2H 2.014101787, ^13C 13.003354839;
// exact H 1.007825037, O 15.99491464).
TEST(ExtendedReader, GivesTheMassesComputedByHand) {
    // Average masses are shown to two decimals. D2O: 2 x 2.014101787 + 15.9994 = 20.027603574,
    // shown as 20.03. MeOH: 12.011 + 4 x 1.00794 + 15.9994 = 32.04216, shown as 32.04.
    const std::pair<const char *, const char *> molecular[] = {
        {"CuSO4\xC2\xB7"
         "5H2O",
         "249.68"},
        {"2CaSO4\xC2\xB7H2O", "290.29"},
        {"5H2O", "90.08"},
        {"K3[Fe(CN)6]", "329.25"},
        {"CD3OD", "36.07"},
        {"D2O", "20.03"},
        {"\xC2\xB9\xC2\xB3"
         "CH\xE2\x82\x84",
         "17.04"},
        {"C\xE2\x82\x86H\xE2\x82\x81\xE2\x82\x82O\xE2\x82\x86", "180.16"},
        {"MeOH", "32.04"},
        {"Et3N", "101.19"},
        {"TfOH", "150.07"},
    };
    for (const auto &[formula, mass] : molecular)
        EXPECT_EQ(ResultText(formula, false, false, true), mass) << formula;
    EXPECT_EQ(ResultText("CuSO4.5H2O", true, false, true), "248.934153130");
    EXPECT_EQ(ResultText("D2O", true, false, true), "20.023118214");
    // Exact texts carry nine decimals: 13.003354839 + 4 x 1.007825037 = 17.034654987.
    EXPECT_EQ(ResultText("[13C]H4", true, false, true), "17.034654987");
}

// With the 2021 data set: D and T are its isotopes, the elements after lawrencium are read,
// and its own warnings come back at the columns of the symbols they concern.
TEST(ExtendedReader, ReadsWithTheDataSetChosen) {
    const SpelledOut cases[] = {
        {"CuSO4\xC2\xB7"
         "5H2O",
         "CuSO4(H2O)5", "CuH10O9S"},
        {"CD3OD", "C^2H3O^2H", "C^2H4O"},
        {"T2O", "^3H2O", "^3H2O"},
        {"[14C]H4", "^14CH4", "^14CH4"},
        {"2NhCl3\xC2\xB7Ts", "(NhCl3)2Ts", "Cl6Nh2Ts"},
    };
    // The options are built once and only exact changes inside the loop, so every case is computed
    // with the 2021 set.
    CalculationOptions options{false, false, false};
    options.data = &kData2021;
    for (const SpelledOut &c : cases) {
        SCOPED_TRACE(c.extended);
        const Reading reading = ReadExtended(c.extended, true, kData2021);
        ASSERT_TRUE(reading.ok) << reading.error.message;
        EXPECT_EQ(reading.hill, c.hill);
        for (bool exact : {false, true}) {
            options.exact = exact;
            char extended[RESULT_TEXT_SIZE], spelled[RESULT_TEXT_SIZE];
            // The extended text for the extended formula must equal the classic text for the
            // spelling. The spelled buffer is filled while the size argument is evaluated, which
            // happens before the string reads that buffer.
            const int length =
                CalculateExtendedResultText(c.extended, options, Instance(), extended);
            EXPECT_EQ(std::string(extended, size_t(length)),
                      std::string(spelled, size_t(CalculateResultText(c.classic, options,
                                                                      Instance(), spelled))));
        }
    }
    // The set's warnings on Nh and Ts, at their columns in the text, after the classic one.
    std::vector<int> columns;
    // Columns count bytes from 1. N is byte 2; after the two-byte separator at bytes 7 and 8, T is
    // byte 9.
    for (const Diagnostic &warning : ReadExtended("2NhCl3\xC2\xB7Ts", true, kData2021).warnings)
        columns.push_back(warning.column);
    EXPECT_EQ(columns, (std::vector<int>{1, 2, 9}));
    // The classic table has no ^14C and no Nh.
    EXPECT_FALSE(ReadExtended("[14C]H4", true).ok);
    EXPECT_EQ(ReadExtended("2NhCl3\xC2\xB7Ts", true).error.message,
              "unknown element symbol \"Nh\"");
}

// The classic text and where each of its bytes came from.
TEST(ExtendedReader, TranslatesWithTheColumnOfEachByte) {
    // columnOf has one entry per byte of the classic text, giving the 1-based byte column in the
    // source text that produced that byte.
    struct Case {
        const char *text;
        const char *classic;
        std::vector<int> columns;
        std::vector<std::string> notations;
    };
    // In the first case the separator takes bytes 6 and 7 and the coefficient stands at 8. The
    // inserted "(", the ")" and the moved 5 therefore all map to 8, while H2O keeps 9 to 11. Each
    // subscript digit takes three bytes, so C6H12 maps to 1, 2, 5, 6, 9.
    const Case cases[] = {
        {"CuSO4\xC2\xB7"
         "5H2O",
         "CuSO4(H2O)5",
         {1, 2, 3, 4, 5, 8, 9, 10, 11, 8, 8},
         {"separator", "coefficient"}},
        {"2CaSO4 . H2O",
         "(CaSO4)2H2O",
         {1, 2, 3, 4, 5, 6, 1, 1, 10, 11, 12},
         {"separator", "coefficient"}},
        {"K3[Fe]", "K3(Fe)", {1, 2, 3, 4, 5, 6}, {"brackets"}},
        {"CD3", "C^2H3", {1, 2, 2, 2, 3}, {"D or T"}},
        {"C\xE2\x82\x86H\xE2\x82\x81\xE2\x82\x82", "C6H12", {1, 2, 5, 6, 9}, {"subscript count"}},
        {"\xC2\xB9\xC2\xB3"
         "CH4",
         "^13CH4",
         {1, 1, 3, 5, 6, 7},
         {"superscript mass number"}},
        {"[13C]2", "^13C2", {1, 2, 3, 4, 6}, {"isotope in brackets"}},
        {"Me2", "(CH3)2", {1, 1, 1, 1, 1, 3}, {"abbreviation"}},
        {"H2O", "H2O", {1, 2, 3}, {}},
    };
    for (const Case &c : cases) {
        const ExtendedTranslation translation = TranslateExtended(c.text);
        ASSERT_TRUE(translation.ok) << c.text << ": " << translation.error.message;
        EXPECT_EQ(translation.classic, c.classic) << c.text;
        EXPECT_EQ(translation.columnOf, c.columns) << c.text;
        EXPECT_EQ(translation.notations, c.notations) << c.text;
        char classic[FORMULA_BUFFER_SIZE];
        // WriteClassicFormula returns the classic text's length and NUL-terminates the buffer, so
        // both its length and its bytes must match the translation.
        ASSERT_EQ(WriteClassicFormula(c.text, classic), int(std::strlen(c.classic))) << c.text;
        EXPECT_STREQ(classic, c.classic);
    }
}

struct ErrorCase {
    std::string text;
    int column;
    std::string message;
};

// The cases are built at run time so they can hold computed strings: the long runs, the embedded
// NUL and the 40000 spaces. The last case puts its column past 32767.
std::vector<ErrorCase> ErrorCases() {
    const std::string counts =
        " counts nothing: a count follows an element symbol, an abbreviation or a closing "
        "bracket";
    const std::string tooLong =
        "the formula is longer than 254 characters once written out in the formula language";
    std::string manyMethyls;
    // Each Me writes out as (CH3), five bytes. Fifty of them make 250 bytes; the fifty-first,
    // starting at column 101, is the first to pass 254.
    for (int i = 0; i < 51; ++i) manyMethyls += "Me";
    return {
        // Separators and coefficients.
        {"CuSO4\xC2\xB7", 6, "nothing after \"\xC2\xB7\""},
        {"CuSO4 . ", 7, "nothing after \".\""},
        {"\xC2\xB7H2O", 1, "nothing before \"\xC2\xB7\""},
        {" * H2O", 2, "nothing before \"*\""},
        {"H2O\xC2\xB7\xC2\xB7H2O", 6, "nothing before \"\xC2\xB7\""},
        {"5", 1, "coefficient \"5\" multiplies nothing"},
        {"H2O.5", 5, "coefficient \"5\" multiplies nothing"},
        {"12\xE2\x80\xA2H2O", 1, "coefficient \"12\" multiplies nothing"},
        {"(CuSO4\xC2\xB7"
         "5H2O)2",
         7, "\"\xC2\xB7\" inside a group: a separator joins whole parts of a formula"},
        {"(2H2O)", 2, "\"2\"" + counts},

        {"\xE2\x82\x82H", 1, "\"\xE2\x82\x82\"" + counts},
        {"H2\xE2\x82\x82", 3, "\"\xE2\x82\x82\"" + counts},
        {"H\xE2\x82\x82"
         "2",
         5, "\"2\"" + counts},
        // Spaces.
        {"H2O 5", 4,
         "unexpected space: a space may stand only next to a separator (\"\xC2\xB7\", "
         "\"\xE2\x80\xA2\", \".\" or \"*\")"},
        {"C H4", 2,
         "unexpected space: a space may stand only next to a separator (\"\xC2\xB7\", "
         "\"\xE2\x80\xA2\", \".\" or \"*\")"},
        {"H2O ", 4,
         "unexpected space: a space may stand only next to a separator (\"\xC2\xB7\", "
         "\"\xE2\x80\xA2\", \".\" or \"*\")"},
        {"5 H2O", 2,
         "unexpected space: a space may stand only next to a separator (\"\xC2\xB7\", "
         "\"\xE2\x80\xA2\", \".\" or \"*\")"},
        // Brackets.
        {"K3[Fe(CN)6", 3, "\"[\" is never closed"},
        {"Mg(OH2", 3, "\"(\" is never closed"},
        {"((H", 1, "\"(\" is never closed"},
        {"K3[Fe(CN)6)", 11, "\")\" does not match \"[\" at column 3"},
        {"{H]", 3, "\"]\" does not match \"{\" at column 1"},
        {"H2O)", 4, "\")\" closes no open group"},
        {"H}", 2, "\"}\" closes no open group"},
        {"C[]", 2, "empty group \"[]\""},
        {"C()3", 2, "empty group \"()\""},
        // Isotopes.
        {"[13]", 1, "\"[13\" is followed by \"]\", not an element symbol"},
        {"[13Me]", 1, "\"[13\" is followed by \"Me\", not an element symbol"},
        {"[2D]2O", 1, "\"[2\" is followed by \"D\", not an element symbol"},
        {"H[13Cx]", 2, "\"[13\" is followed by \"Cx\", not an element symbol"},
        {"[13CH4]", 1, "\"[13C\" is followed by \"H\", not \"]\""},
        {"[13C", 1, "\"[13C\" is followed by the end of the formula, not \"]\""},
        {"^C", 1, "\"^\" is followed by \"C\", not a mass number"},
        {"^", 1, "\"^\" is followed by the end of the formula, not a mass number"},
        {"^13Xx", 1, "\"^13\" is followed by \"Xx\", not an element symbol"},
        {"H^13", 2, "\"^13\" is followed by the end of the formula, not an element symbol"},
        {"^2D", 1, "\"^2\" is followed by \"D\", not an element symbol"},
        {"^13(CH4)", 1, "\"^13\" is followed by \"(\", not an element symbol"},
        // The formula language ignores "^0" even before a parenthesis; here it needs a symbol.
        {"(^0)", 2, "\"^0\" is followed by \")\", not an element symbol"},
        {"^00(H)", 1, "\"^00\" is followed by \"(\", not an element symbol"},
        {"\xC2\xB9\xC2\xB3", 1,
         "\"\xC2\xB9\xC2\xB3\" is followed by the end of the formula, not an element symbol"},
        {"H\xC2\xB2", 2,
         "\"\xC2\xB2\" is followed by the end of the formula, not an element symbol"},
        {"\xC2\xB9\xC2\xB3 C", 1,
         "\"\xC2\xB9\xC2\xB3\" is followed by a space, not an element symbol"},
        // Names and characters.
        {"caco3", 1, "unknown element symbol \"ca\""},
        {"Xx2", 1, "unknown element symbol \"Xx\""},
        {"NaCx", 3, "unknown element symbol \"Cx\""},
        {"J", 1, "unknown element symbol \"J\""},
        {"nBu", 1, "unknown element symbol \"n\""},
        {"NaCl+", 5, "unexpected \"+\""},
        {"H2O\xC3", 4, "unexpected byte 0xC3"},
        {"H2O\xE2\x8B\x85H2O", 4, "unexpected \"\xE2\x8B\x85\" (U+22C5)"},
        {"C6H12O6\xE2\x82\x8A", 8, "unexpected \"\xE2\x82\x8A\" (U+208A)"},
        {std::string("H2\0O", 4), 3, "NUL byte in the formula"},
        // Found by the evaluation of the classic text, at the column they came from.
        {"H40000", 2, "count 40000 is above 32767"},
        {"40000H2O", 1, "count 40000 is above 32767"},
        {"H\xE2\x82\x84\xE2\x82\x80\xE2\x82\x80\xE2\x82\x80\xE2\x82\x80", 2,
         "count 40000 is above 32767"},
        {"[[H]200]200", 9, "group count 200 makes a multiplier above 32767"},
        {"200[H]200", 1, "group count 200 makes a multiplier above 32767"},
        {"[14C]H4", 1, "no isotope 14 of C in the table"},
        {"CH3\xC2\xB9\xE2\x81\xB4"
         "C",
         4, "no isotope 14 of C in the table"},
        {"[1014C]", 1, "mass number 1014 is above 999"},
        {"D2OTs", 4, "unknown element symbol \"Ts\""},
        {"CHs", 2, "unknown element symbol \"Hs\""},
        {"Nh3", 1, "unknown element symbol \"Nh\""},
        {"Og2\xC2\xB7H2O", 1, "unknown element symbol \"Og\""},
        // Too long once written out, at the column whose writing-out passes the limit.
        {std::string(300, 'H'), 255, tooLong},
        {manyMethyls, 101, tooLong},
        {"5" + std::string(253, 'H'), 1, tooLong},
        // Columns past the range of 16 bits, where spaces stand next to a separator.
        {"H" + std::string(40000, ' ') + "\xC2\xB7Xx", 40004, "unknown element symbol \"Xx\""},
    };
}

// Every error case must fail with its column and message and give "Error" as its result text.
// WriteClassicFormula must return -1 only where the translation itself fails. Errors found while
// evaluating a successful translation skip that check.
TEST(ExtendedReader, NamesEachErrorAndItsColumn) {
    for (const ErrorCase &c : ErrorCases()) {
        SCOPED_TRACE(c.text);
        const Reading reading = ReadExtended(c.text, true);
        ASSERT_FALSE(reading.ok);
        EXPECT_EQ(reading.error.column, c.column);
        EXPECT_EQ(reading.error.message, c.message);
        EXPECT_EQ(ResultText(c.text, false, false, true), "Error");
        char classic[FORMULA_BUFFER_SIZE];
        if (!TranslateExtended(c.text).ok) {
            EXPECT_EQ(WriteClassicFormula(c.text, classic), -1);
        }
    }
}

// An empty note stands for a reading with no atoms, which is noted as "read as no atoms at all". A
// null note instead requires the reading to match the classic reading.
struct WarningCase {
    const char *text;
    bool translate;
    std::vector<std::pair<int, std::string>> warnings;
    const char *note; // null: none
};

TEST(ExtendedReader, SaysHowItReadAndWhereClassicSyntaxDiffers) {
    // The wording of the classic reader's error for a count with nothing before it, reused in the
    // coefficient cases.
    const std::string stray = "\"5\" counts nothing: a count follows an element symbol or \")\"";
    const WarningCase cases[] = {
        {"CuSO4.5H2O", true, {{6, "classic syntax gives Error: unexpected \".\""}}, "CuH10O9S"},
        {"5H2O", false, {{1, "classic syntax gives Error: " + stray}}, "H10O5"},
        {"K3[Fe(CN)6]", true, {{3, "classic syntax gives Error: unexpected \"[\""}}, "C6FeK3N6"},
        // Valid in both, read otherwise: "Ph" is PH to the classic syntax with case translation.
        {"Ph", true, {{1, "classic syntax reads the formula as HP"}}, "C6H5"},
        {"PBu3", true, {{2, "classic syntax reads the formula as BPU3"}}, "C12H27P"},
        {"Ph", false, {{2, "classic syntax gives Error: unknown element symbol \"h\""}}, "C6H5"},
        // The classic reading's own warnings, at their columns in the text.
        {"0H2O",
         true,
         {{1, "count \"0\" leaves out what it counts"},
          {1, "classic syntax gives Error: \"0\" counts nothing: a count follows an element "
              "symbol or \")\""}},
         ""},
        {"H\xE2\x82\x80\xC2\xB7H2O",
         true,
         {{2, "count \"0\" leaves out what it counts"},
          {2, "classic syntax gives Error: unexpected \"\xE2\x82\x80\" (U+2080)"}},
         "H2O"},
        {"[0C]H4",
         true,
         {{1, "\"^0\" has no mass number and is ignored: the element's own mass is taken"},
          {1, "classic syntax gives Error: unexpected \"[\""}},
         "CH4"},
        // Classic formulas read as in classic syntax: no note, no warning.
        {"CuSO4(H2O)5", true, {}, nullptr},
        {"H0", false, {{2, "count \"0\" leaves out what it counts"}}, nullptr},
        {"Co", true, {}, nullptr},
    };
    for (const WarningCase &c : cases) {
        SCOPED_TRACE(c.text);
        const Reading reading = ReadExtended(c.text, c.translate);
        ASSERT_TRUE(reading.ok) << reading.error.message;
        EXPECT_EQ(Listed(reading.warnings), c.warnings);
        // Without a note, the extended reading must equal the classic one in Hill formula and
        // warnings, both read with the same translate flag.
        if (c.note == nullptr) {
            EXPECT_TRUE(reading.notes.empty());
            const Reading classic = ReadFormula(c.text, c.translate);
            EXPECT_EQ(reading.hill, classic.hill);
            EXPECT_EQ(Listed(reading.warnings), Listed(classic.warnings));
        } else {
            ASSERT_EQ(reading.notes.size(), 1u);
            EXPECT_EQ(reading.notes[0].column, 1);
            // The note always sits at column 1.
            EXPECT_EQ(reading.notes[0].message,
                      *c.note ? std::string("read as ") + c.note : "read as no atoms at all");
        }
    }
}

// The 118 symbols, from the CIAAW table of 2021 (elements 1 to 118 in order).
const char *const kAllSymbols[] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db",
    "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

// Every string of one capital, or of a capital followed by a lowercase letter, is tried: 26 plus
// 676. Exactly the 118 listed symbols must be known.
TEST(ExtendedSymbols, KnowsExactlyTheSymbolsOfTheElements) {
    const std::set<std::string> symbols(std::begin(kAllSymbols), std::end(kAllSymbols));
    ASSERT_EQ(symbols.size(), 118u);
    int known = 0;
    for (char first = 'A'; first <= 'Z'; ++first) {
        const std::string one(1, first);
        EXPECT_EQ(IsElementSymbol(one), symbols.count(one) == 1) << one;
        known += IsElementSymbol(one);
        for (char second = 'a'; second <= 'z'; ++second) {
            const std::string two{first, second};
            EXPECT_EQ(IsElementSymbol(two), symbols.count(two) == 1) << two;
            known += IsElementSymbol(two);
        }
    }
    EXPECT_EQ(known, 118);
    // D and T are refused as symbols, since the reader turns them into hydrogen isotopes. Wrong
    // case, three letters and the empty string are refused as well.
    for (const char *wrong : {"", "h", "HE", "he", "Hel", "D", "T", "(", "1"})
        EXPECT_FALSE(IsElementSymbol(wrong)) << wrong;
    // The classic table's symbols are among them, element by element.
    for (int e = 0; e < ELEMENT_COUNT; ++e) EXPECT_STREQ(SymbolTable[e], kAllSymbols[e]);
}

TEST(ExtendedSymbols, AbbreviationsAreNoElementAndSpellTheirGroup) {
    const std::map<std::string, std::string> hill = {
        {"Me", "CH3"},     {"Et", "C2H5"},   {"nPr", "C3H7"}, {"iPr", "C3H7"}, {"Bu", "C4H9"},
        {"tBu", "C4H9"},   {"Ph", "C6H5"},   {"Bn", "C7H7"},  {"Bz", "C7H5O"}, {"Boc", "C5H9O2"},
        {"Cbz", "C8H7O2"}, {"Ms", "CH3O2S"}, {"Tf", "CF3O2S"}};
    const std::set<std::string> symbols(std::begin(kAllSymbols), std::end(kAllSymbols));
    std::set<std::string> names;
    // Each table entry is looked up by its name and must come back as that very entry.
    for (const GroupAbbreviation &group : kGroupAbbreviations) {
        SCOPED_TRACE(group.name);
        names.insert(group.name);
        EXPECT_EQ(symbols.count(group.name), 0u);
        // Nor a symbol with letters after it, which would make the name ambiguous.
        EXPECT_EQ(symbols.count(std::string(group.name).substr(0, 2)), 0u);
        EXPECT_EQ(FindGroupAbbreviation(group.name), &group);
        const Reading reading = ReadFormula(group.formula, false);
        ASSERT_TRUE(reading.ok);
        EXPECT_TRUE(reading.warnings.empty());
        EXPECT_EQ(reading.hill, hill.at(group.name));
        // A name followed by a count reads as its formula in parentheses times that count.
        EXPECT_EQ(ReadExtended(std::string(group.name) + "2", false).hill,
                  ReadFormula(std::string("(") + group.formula + ")2", false).hill);
    }
    // hill.at throws for any name outside the map, and the size check then rules out duplicates,
    // so the table holds exactly these 13 names.
    EXPECT_EQ(names.size(), hill.size());
    // Pr, Ts and Ac are element symbols. The rest are a name with a count, wrong case, or a name
    // with no entry.
    for (const char *out : {"Pr", "Ts", "Ac", "Me2", "me", "ME", "Tos"})
        EXPECT_EQ(FindGroupAbbreviation(out), nullptr) << out;
}

// Texts made of the pieces of both syntaxes, right and wrong.
std::string RandomText(std::mt19937_64 &random) {
    // The pieces mix valid symbols, names and notations with stray bytes, unknown symbols, counts
    // just past 32767 and unclosed brackets. Ph is listed twice, so it is drawn twice as often.
    static const char *const pieces[] = {
        "H", "C", "O", "N", "Cl", "Co", "co", "CO", "Na", "U", "Lr", "Xx", "Ts", "Nh", "(", ")",
        "[", "]", "{", "}", "2", "0", "12", "181", "32767", "32768", "^13C", "^2", "^", "^2H", "^0",
        " ", "\xC2\xB7", ".", "*", "\xE2\x80\xA2", " \xC2\xB7 ", "D", "T", "Me", "Ph", "tBu", "Boc",
        "[13C]", "[2H]", "[13", "[999C]", "\xE2\x82\x82", "\xE2\x82\x80", "\xC2\xB9\xC2\xB3",
        "\xC2\xB2", "\xE2\x81\xB4", "\xC3", "\xE9", "Fe", "S", "Ph", "Et", "5", "10", "H2O", "SO4",
        "Br",
        // Where names meet: "PPh", "SnPr", "PtBu", "BiPr".
        "P", "Sn", "Pt", "Pr", "Bi", "B", "Bu"};
    // parts may give 0, so the empty text is among the inputs.
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1), parts(0, 14);
    std::string text;
    for (int n = parts(random); n > 0; --n) text += pieces[pick(random)];
    return text;
}

// Keeps one entry per symbol; if counts held a symbol twice, the later count would replace the
// earlier one.
std::map<std::string, int64_t> Atoms(const Reading &reading) {
    std::map<std::string, int64_t> atoms;
    for (const AtomCount &count : reading.counts) atoms[count.symbol] = count.atoms;
    return atoms;
}

// rfind from position 0 matches only a warning that begins with the phrase.
bool HasClassicWarning(const Reading &reading) {
    for (const Diagnostic &warning : reading.warnings)
        if (warning.message.rfind("classic syntax", 0) == 0) return true;
    return false;
}

// On random texts: an answer exactly when a reading; columns within the text; a note exactly
// when the text used a notation, a warning exactly when the classic syntax reads it otherwise;
// a formula already in the classic syntax read as that syntax reads it; and every Hill
// formula reads back in classic syntax to the same atoms.
TEST(ExtendedReader, AgreesWithItselfAndWithTheClassicSyntax) {
    // The fixed seed makes the 40000 texts the same on every run, so a failure shown by
    // SCOPED_TRACE can be reproduced. Odd iterations use case translation.
    std::mt19937_64 random(13);
    int valid = 0, withNotation = 0, differing = 0;
    for (int i = 0; i < 40000; ++i) {
        const std::string text = RandomText(random);
        const bool translate = (i & 1) != 0;
        SCOPED_TRACE(text);
        const Reading reading = ReadExtended(text, translate);
        // The result text as the translation gives it, whichever way the answer is found.
        char classicText[FORMULA_BUFFER_SIZE];
        const int classicLength = WriteClassicFormula(text, classicText);
        const std::string answer = ResultText(text, false, false, true);
        // The extended answer must equal the classic answer for the text WriteClassicFormula
        // writes, or be "Error" when it writes nothing.
        ASSERT_EQ(answer, classicLength < 0
                              ? "Error"
                              : ResultText(std::string_view(classicText, size_t(classicLength)),
                                           false, false, false));
        ASSERT_EQ(reading.ok, answer != "Error");
        if (!reading.ok) {
            ASSERT_GE(reading.error.column, 1);
            // An error column may stand one past the last byte.
            ASSERT_LE(reading.error.column, int(text.size()) + 1);
            ASSERT_FALSE(reading.error.message.empty());
            continue;
        }
        ++valid;
        for (const Diagnostic &warning : reading.warnings)
            ASSERT_TRUE(warning.column >= 1 && warning.column <= int(text.size()))
                << warning.message;
        const ExtendedTranslation translation = TranslateExtended(text);
        ASSERT_TRUE(translation.ok);
        ASSERT_EQ(translation.columnOf.size(), translation.classic.size());
        for (int column : translation.columnOf)
            ASSERT_TRUE(column >= 1 && column <= int(text.size()));
        const Reading classic = ReadFormula(text, translate);
        const bool same = classic.ok && classic.hill == reading.hill;
        // A text the translation leaves unchanged gets no note and the classic Hill formula. Its
        // warnings must match the case-sensitive classic reading even when translate is on.
        if (translation.classic == text) {
            ASSERT_TRUE(reading.notes.empty());
            ASSERT_TRUE(same) << classic.error.message;
            const Reading caseSensitive = ReadFormula(text, false);
            ASSERT_EQ(Listed(reading.warnings), Listed(caseSensitive.warnings));
        } else {
            ++withNotation;
            ASSERT_EQ(reading.notes.size(), 1u);
            differing += !same;
            // A classic-syntax warning appears exactly when the classic reading fails or gives
            // another Hill formula.
            ASSERT_EQ(HasClassicWarning(reading), !same);
        }
        bool countable = true;
        for (const AtomCount &count : reading.counts) countable &= count.atoms <= MAX_COUNT;
        // Readings with any count above MAX_COUNT skip the round trip; all others must read their
        // Hill formula back to the same atoms.
        if (!countable) continue;
        const Reading back = ReadFormula(reading.hill, false);
        ASSERT_TRUE(back.ok) << reading.hill << ": " << back.error.message;
        ASSERT_EQ(Atoms(back), Atoms(reading)) << reading.hill;
    }
    // These lower bounds require the random mix to produce enough texts that read, enough that use
    // a notation, and enough that differ from the classic reading.
    EXPECT_GT(valid, 4000);
    EXPECT_GT(withNotation, 2000);
    EXPECT_GT(differing, 1000);
}

} // namespace
