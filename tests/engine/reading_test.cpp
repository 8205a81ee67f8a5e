// The reasons the engine gives: each way a formula can be an error, with its column and
// message; the doubtful readings; the Hill formula; and, on random formulas, that a reason is
// given exactly when the calculator answers Error and that the Hill formula reads back to the
// same atoms.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "engine/engine.h"
#include "engine/reading.h"
#include "resources/resources.h"

namespace {

// One expected failure: the formula, whether letter case may be translated, the 1-based column the
// reading must report, and its exact message.
struct ErrorCase {
    std::string formula;
    bool translate;
    int column;
    const char *message;
};

TEST(ReadFormula, NamesEachErrorAndItsColumn) {
    // One more "H" puts the text one character past the limit, and that case expects the fault at
    // column 255, the first character beyond the 254 allowed.
    const std::string longest(MAX_FORMULA_LENGTH, 'H');
    // Columns count bytes from 1 and point where the faulty piece starts. "NACL" with translation
    // reads N, then "AC" as one symbol, leaving "L" unknown at column 4. In "((H)200)200" the
    // inner count is fine, but the outer 200 at column 9 makes 200 × 200 = 40000, above 32767.
    const ErrorCase cases[] = {
        {"NaXx2", true, 3, "unknown element symbol \"Xx\""},
        {"co", false, 1, "unknown element symbol \"co\""},
        {"NACL", true, 4, "unknown element symbol \"L\""},
        {"C H4", true, 2, "unexpected space"},
        {"CuSO4.5H2O", true, 6, "unexpected \".\""},
        {"Na\xc2\xb7"
         "Cl",
         true, 3, "unexpected \"\xc2\xb7\" (U+00B7)"},
        {"Na\xc3", true, 3, "unexpected byte 0xC3"},
        {"H2O)", true, 4, "\")\" closes no open group"},
        {")(", true, 1, "\")\" closes no open group"},
        {"2H", true, 1, "\"2\" counts nothing: a count follows an element symbol or \")\""},
        {"H(12)", true, 3, "\"12\" counts nothing: a count follows an element symbol or \")\""},
        {"C^13", true, 2, "\"^13\" ends the formula: an element symbol must follow"},
        {"^", true, 1, "\"^\" ends the formula: an element symbol must follow"},
        {"^13^C", true, 1, "\"^13\" is followed by \"^\", not an element symbol"},
        {"^13 C", true, 1, "\"^13\" is followed by a space, not an element symbol"},
        {"^13(", true, 1, "\"^13\" is followed by \"(\", not an element symbol"},
        {"CH3^14C", true, 4, "no isotope 14 of C in the table"},
        {"^5C", true, 1, "no isotope 5 of C in the table"},
        {"H40000", true, 2, "count 40000 is above 32767"},
        {"(H)32768", true, 4, "count 32768 is above 32767"},
        {"((H)200)200", true, 9, "group count 200 makes a multiplier above 32767"},
        {"O^1014C", true, 2, "mass number 1014 is above 999"},
        {"^0001014C", true, 1, "mass number 1014 is above 999"},
        {longest + "H", true, 255, "the formula is longer than 254 characters"},
        {"H2" + std::string(1, '\0') + "O", true, 3, "NUL byte in the formula"},
        // The first fault in the calculator's order: the group pass before the atoms.
        {"Xx)", true, 3, "\")\" closes no open group"},
        {"Xx2H", true, 1, "unknown element symbol \"Xx\""},
    };
    // Every case must fail with exactly its column and message. The formula is streamed into each
    // failure so the failing case can be found.
    for (const ErrorCase &c : cases) {
        // The flag is per case: "co" fails at column 1 when read strictly, but with translation
        // the next test reads it as Co with a warning.
        const Reading reading = ReadFormula(c.formula, c.translate);
        EXPECT_FALSE(reading.ok) << c.formula;
        EXPECT_EQ(reading.error.column, c.column) << c.formula;
        EXPECT_EQ(reading.error.message, c.message) << c.formula;
    }
}

// A reading that succeeds: the (column, message) warnings in the order reported, and the Hill
// formula of the atoms read.
struct WarningCase {
    const char *formula;
    std::vector<std::pair<int, std::string>> warnings;
    const char *hill;
};

// These formulas read, but each doubtful step is reported. An unclosed "(" is closed at the end,
// so "Mg(OH2" still gives H2MgO. A zero count removes what it counts, so "H0" leaves no atoms and
// an empty Hill formula. "SI" reads as S and I, and without carbon the symbols sort alphabetically
// to "IS".
TEST(ReadFormula, StatesTheDoubtfulReadings) {
    const WarningCase cases[] = {
        {"caco3",
         {{1, "\"ca\" read as Ca (calcium) only by ignoring letter case"},
          {3, "\"co\" read as Co (cobalt) only by ignoring letter case"}},
         "CaCo3"},
        {"co", {{1, "\"co\" read as Co (cobalt) only by ignoring letter case"}}, "Co"},
        {"AG", {{1, "\"AG\" read as Ag (silver) only by ignoring letter case"}}, "Ag"},
        {"^13c", {{4, "\"c\" read as C (carbon) only by ignoring letter case"}}, "^13C"},
        {"Mg(OH2", {{3, "\"(\" is never closed"}}, "H2MgO"},
        {"((H", {{1, "\"(\" is never closed"}, {2, "\"(\" is never closed"}}, "H"},
        {"H0", {{2, "count \"0\" leaves out what it counts"}}, ""},
        {"C(H)00", {{5, "count \"00\" leaves out what it counts"}}, "C"},
        {"C()3", {{2, "empty group \"()\""}}, "C"},
        {"^CH4",
         {{1, "\"^\" has no mass number and is ignored: the element's own mass is taken"}},
         "CH4"},
        {"^00O",
         {{1, "\"^00\" has no mass number and is ignored: the element's own mass is taken"}},
         "O"},
        {"^(H)2", {{1, "\"^\" before \"(\" has no mass number and is ignored"}}, "H2"},
        {"(H^0)2", {{3, "\"^0\" before \")\" has no mass number and is ignored"}}, "H2"},
        // Readings that are plain facts of the language give no warning.
        {"CO", {}, "CO"},
        {"SI", {}, "IS"},
        {"H02", {}, "H2"},
        {"", {}, ""},
    };
    for (const WarningCase &c : cases) {
        const Reading reading = ReadFormula(c.formula, true);
        // ASSERT stops at the first unexpected error and prints its message, because the checks
        // that follow need an ok reading.
        ASSERT_TRUE(reading.ok) << c.formula << ": " << reading.error.message;
        // The warnings are copied into plain pairs so the whole list, order included, compares in
        // one step and prints on failure.
        std::vector<std::pair<int, std::string>> warnings;
        for (const Diagnostic &w : reading.warnings) warnings.push_back({w.column, w.message});
        EXPECT_EQ(warnings, c.warnings) << c.formula;
        EXPECT_EQ(reading.hill, c.hill) << c.formula;
    }
}

// Hill order puts C first, then H, then the other symbols alphabetically, or everything
// alphabetically when there is no carbon: "NaCl" gives "ClNa". An isotope is its own entry with
// its "^mass" prefix. In "CuSO4(H2O)5" the group gives H 2 × 5 = 10 and O 4 + 5 = 9. A total may
// pass the count limit: (H32767)32767 gives 32767 × 32767 = 1073676289 atoms.
TEST(ReadFormula, CountsAtomsInHillOrder) {
    const std::pair<const char *, const char *> cases[] = {
        {"CuSO4(H2O)5", "CuH10O9S"},
        {"C6H12O6", "C6H12O6"},
        {"HOCH2CH3", "C2H6O"},
        {"((CH3)3C)2O", "C8H18O"},
        {"^13CH4", "^13CH4"},
        {"CH3^13CH2OH", "C^13CH6O"},
        {"^2H2O", "^2H2O"},
        {"H^2HO", "H^2HO"},
        {"NaCl", "ClNa"},
        {"Br^81Br", "Br^81Br"},
        {"U^235U^238U", "U^235U^238U"},
        {"(H32767)32767", "H1073676289"},
    };
    for (const auto &[formula, hill] : cases) {
        const Reading reading = ReadFormula(formula, true);
        ASSERT_TRUE(reading.ok) << formula;
        EXPECT_EQ(reading.hill, hill) << formula;
    }
    // One entry per symbol, in Hill order: H is 2 + 2 × 2 = 6 and O is 1 + 2 = 3.
    const Reading water = ReadFormula("H2O(H2O)2", true);
    ASSERT_EQ(water.counts.size(), 2u);
    EXPECT_EQ(water.counts[0].symbol, "H");
    EXPECT_EQ(water.counts[0].atoms, 6);
    EXPECT_EQ(water.counts[1].symbol, "O");
    EXPECT_EQ(water.counts[1].atoms, 3);
}

// Formulas made of the pieces where readings part: letter case, counts at the limits, zeros,
// groups open and closed, "^" with and without digits, stray digits, other bytes.
std::string RandomFormula(std::mt19937_64 &random) {
    // "(" and ")" are listed twice each, so they are drawn twice as often as any other piece.
    static const char *const pieces[] = {
        "H",  "C", "O",    "N",  "Cl",  "Co",  "co",    "CO",     "c",     "l",
        "Hh", "U", "Lr",   "Xx", "Ac",  "AG",  "(",     ")",      "(",     ")",
        "2",  "0", "9",    "12", "00",  "200", "181",   "32767",  "32768", "^13C",
        "^2", " ", "\xE9", "^",  "^2H", "^0",  "Fe",    "S",      "I",     "Si",
        "SI", "n", "Na",   "((", "))3", "()",  "^235U", "^1000C", "Br",    "^81Br"};
    // Between 0 and 12 pieces are joined, so the empty formula is among the cases.
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1), parts(0, 12);
    std::string formula;
    for (int n = parts(random); n > 0; --n) formula += pieces[pick(random)];
    return formula.substr(0, MAX_FORMULA_LENGTH);
}

std::map<std::string, int64_t> Atoms(const Reading &reading) {
    std::map<std::string, int64_t> atoms;
    for (const AtomCount &count : reading.counts) atoms[count.symbol] = count.atoms;
    return atoms;
}

// The fixed seed gives the same 50000 formulas on every run, so a failure can be reproduced. Each
// formula is tried both strict and translated.
TEST(ReadFormula, AgreesWithTheCalculatorAndReadsBack) {
    std::mt19937_64 random(7);
    const HINSTANCE instance = RegisterModule(QuorvaneResources);
    int valid = 0, quiet = 0;
    for (int i = 0; i < 50000; ++i) {
        const std::string formula = RandomFormula(random);
        for (bool translate : {false, true}) {
            char text[RESULT_TEXT_SIZE];
            // The calculator's text is the reference: the text "Error" is its failure, and
            // ReadFormula must fail on exactly those formulas.
            const int length =
                CalculateResultText(formula, {translate, false, false}, instance, text);
            const bool error = std::string(text, length) == "Error";
            const Reading reading = ReadFormula(formula, translate);
            ASSERT_EQ(reading.ok, !error) << formula << " translate " << translate;
            if (!reading.ok) {
                ASSERT_GE(reading.error.column, 1) << formula;
                // The column may be one past the last character, for a fault found at the end of
                // the text.
                ASSERT_LE(reading.error.column, int(formula.size()) + 1) << formula;
                ASSERT_FALSE(reading.error.message.empty()) << formula;
                continue;
            }
            ++valid;
            // A warning always points at a character of the formula, so its column stops at the
            // length.
            for (const Diagnostic &warning : reading.warnings)
                ASSERT_TRUE(warning.column >= 1 && warning.column <= int(formula.size()))
                    << formula << ": " << warning.message;
            // A formula said to be free of facts to tell has none.
            if (!MayHaveDiagnostics(formula, translate)) {
                // This counts the formulas that MayHaveDiagnostics clears; its claim that they
                // have no warnings is checked on each one.
                ++quiet;
                ASSERT_TRUE(reading.warnings.empty()) << formula;
            }
            // The Hill formula is a formula of the same atoms, read without case translation,
            // when its counts stay within what a count may be.
            bool countable = true;
            // The read-back is done only when every total fits in one count. "(H32767)32767" gives
            // H1073676289, whose count would fail as above 32767.
            for (const AtomCount &count : reading.counts) countable &= count.atoms <= MAX_COUNT;
            if (!countable) continue;
            // The Hill formula is read back strictly, so it must spell every symbol in its exact
            // case.
            const Reading back = ReadFormula(reading.hill, false);
            ASSERT_TRUE(back.ok) << formula << " -> " << reading.hill << ": " << back.error.message;
            ASSERT_TRUE(back.warnings.empty()) << formula << " -> " << reading.hill;
            ASSERT_EQ(Atoms(back), Atoms(reading)) << formula << " -> " << reading.hill;
        }
    }
    // These floors make sure the random formulas still include enough valid and quiet readings for
    // the checks above to mean something.
    EXPECT_GT(valid, 10000);
    EXPECT_GT(quiet, 1000);
}

} // namespace
