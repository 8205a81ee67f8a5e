// The one-pass evaluation against the full engine: same validity, same doubles, same texts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>

#include "engine/engine.h"
#include "engine/quick_evaluator.h"
#include "resources/resources.h"

namespace {

// Formulas made of the pieces where the two could part: symbols in any letter case, counts
// near the 16-bit limits, zeros, nested and unbalanced groups, stray digits, "^", other bytes.
std::string RandomFormula(std::mt19937_64 &random) {
    static const char *const pieces[] = {
        "H",  "C",  "O",   "N",     "Cl",    "Co",  "co",    "CO",   "c",   "l", "Hh",   "U",
        "Lr", "Xx", "Ac",  "AG",    "(",     ")",   "(",     ")",    "2",   "0", "9",    "12",
        "00", "7",  "200", "32767", "32768", "181", "99999", "^13C", "^2",  " ", "\xE9", "^",
        "Fe", "S",  "I",   "Si",    "SI",    "n",   "Na",    "((",   "))3", "4", "Pm",   "Np",
        "Og", "og", "Nh",  "nh",    "Cn",    "Rf",  "Ts",    "Hs",   "Tc"};
    // Each formula joins 0 to 14 pieces drawn with equal odds, so the empty formula is among the
    // cases; "(" and ")" appear twice in the table and so come up twice as often as any other
    // piece.
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1), parts(0, 14);
    std::string formula;
    for (int n = parts(random); n > 0; --n) formula += pieces[pick(random)];
    // The cut keeps every formula within MAX_FORMULA_LENGTH, and it can split a piece such as
    // "32767" or "^13C" at the end, which adds further shapes.
    return formula.substr(0, MAX_FORMULA_LENGTH);
}

// With each data set: the window's own stages for the classic table, ScanFormulaWith and
// EvaluateFormulaWith for every set.
TEST(EvaluateQuick, SameDoublesAsTheFullEngine) {
    // A fixed seed replays the same formulas on every run, so a failure names a formula that can
    // be tried again.
    std::mt19937_64 random(5);
    for (const DataSet *set : kDataSets) {
        int compared = 0;
        for (int i = 0; i < 60000; ++i) {
            const std::string formula = RandomFormula(random);
            // Each formula is tried four ways: translate off and on, each with exact off and on.
            for (bool translate : {false, true}) {
                for (bool exact : {false, true}) {
                    QuickOutcome quick;
                    const QuickVerdict verdict =
                        EvaluateQuick(formula, *set, translate, exact, true, quick);
                    // Only verdicts the quick path commits to are checked; Undecided hands the
                    // formula to the full engine, so there is nothing to compare.
                    if (verdict == QuickVerdict::Undecided) continue;
                    TokenList tokens;
                    MassOutcome full;
                    // The classic set goes through ScanFormula and EvaluateFormula, which take
                    // their flags as int16_t; every other set goes through the With forms.
                    if (set == &kClassicData) {
                        ScanFormula(formula.c_str(), int16_t(translate), tokens);
                        full = EvaluateFormula(tokens, int16_t(exact));
                    } else {
                        ScanFormulaWith(*set, formula.c_str(), translate, tokens, nullptr);
                        EvaluateFormulaWith(*set, tokens, exact, full, nullptr);
                    }
                    // Valid must coincide exactly with full.Ok == 1, and Malformed with every
                    // other outcome.
                    ASSERT_EQ(verdict == QuickVerdict::Valid, full.Ok == 1)
                        << set->name << " " << formula << " translate " << translate;
                    if (full.Ok == 0) continue;
                    ++compared;
                    // ASSERT_EQ on doubles demands bit-for-bit equality, not closeness.
                    ASSERT_EQ(quick.grandTotal, full.GrandTotal) << set->name << " " << formula;
                    for (int e = 0; e < kMaxElementCount; ++e) {
                        // present is a bit set in 64-bit words: element 70 is bit 6 of word 1. The
                        // quick total of an element it does not mark is never read, and the full
                        // engine must hold 0.0 there.
                        const bool present = (quick.present[e >> 6] >> (e & 63)) & 1;
                        ASSERT_EQ(present ? quick.elementTotals[e] : 0.0, full.ElementTotals[e])
                            << set->name << " " << formula << " element " << e;
                    }
                }
            }
        }
        // More than 30000 of the 240000 evaluations per set must be valid and compared, so the
        // random corpus cannot drift into being mostly invalid.
        EXPECT_GT(compared, 30000) << set->name;
    }
}

// Both sums at once: the doubles of two passes, the atoms of the reading, and "plain" exactly
// when the reading has nothing to tell.
TEST(EvaluateQuickFigures, TwoPassesInOneWithTheReadingsAtoms) {
    std::mt19937_64 random(17);
    for (const DataSet *set : kDataSets) {
        int valid = 0, plain = 0;
        for (int i = 0; i < 40000; ++i) {
            const std::string formula = RandomFormula(random);
            for (bool translate : {false, true}) {
                QuickFigures figures;
                QuickOutcome average, exact;
                const QuickVerdict verdict =
                    EvaluateQuickFigures(formula, *set, translate, figures);
                // The verdict of both sums at once must match the one-pass verdict with exact off.
                ASSERT_EQ(verdict, EvaluateQuick(formula, *set, translate, false, true, average));
                // This run's verdict is not checked; its totals are read only once the combined
                // verdict is Valid.
                EvaluateQuick(formula, *set, translate, true, true, exact);
                if (verdict != QuickVerdict::Valid) continue;
                ++valid;
                ASSERT_EQ(figures.averageTotal, average.grandTotal) << formula;
                ASSERT_EQ(figures.exactTotal, exact.grandTotal) << formula;
                const Reading reading = ReadFormula(formula, translate, *set);
                ASSERT_TRUE(reading.ok) << formula;
                // plain holds exactly when ReadFormula reports no warnings, and it must agree with
                // the one-pass flag.
                ASSERT_EQ(figures.plain, reading.warnings.empty()) << set->name << " " << formula;
                ASSERT_EQ(figures.plain, average.plain) << formula;
                plain += figures.plain;
                // Elements with zero atoms are left out, so the map holds only the atoms the
                // figures count.
                std::map<int, int64_t> atoms;
                for (int e = 0; e < kMaxElementCount; ++e) {
                    if (((figures.present[e >> 6] >> (e & 63)) & 1) == 0) continue;
                    ASSERT_EQ(figures.averageTotals[e], average.elementTotals[e]) << formula;
                    ASSERT_EQ(figures.exactTotals[e], exact.elementTotals[e]) << formula;
                    if (figures.atoms[e] != 0) atoms[e] = figures.atoms[e];
                }
                std::map<int, int64_t> counted;
                // The reading may list one element more than once, as in "CH3CH3", so its counts
                // are summed per element before the maps are compared.
                for (const AtomCount &count : reading.counts) counted[count.element] += count.atoms;
                ASSERT_EQ(atoms, counted) << formula;
            }
        }
        EXPECT_GT(valid, 10000) << set->name;
        EXPECT_GT(plain, 3000) << set->name;
    }
}

// A formula read where it lies, with whatever bytes follow it in the readable bytes past its
// end (small letters, digits, a parenthesis that would change its reading if taken in), gives
// what a copy of it gives; a NUL inside still leaves it to the full engine.
TEST(EvaluateQuick, ReadWhereItLiesAsFromACopy) {
    std::mt19937_64 random(23);
    static const char *const followers[] = {"e", "a2", "9", "07", ")2", "(", "\0", "\n", "^"};
    for (const DataSet *set : kDataSets) {
        for (int i = 0; i < 30000; ++i) {
            const std::string formula = RandomFormula(random);
            // The bytes after the formula are padded with 'l' up to kQuickReadAhead. 'l' is a
            // small letter that would turn a trailing "C" into "Cl" if it were read; the view
            // below still covers only the formula's own bytes.
            std::string lying = formula + followers[i % std::size(followers)];
            lying.resize(formula.size() + kQuickReadAhead, 'l');
            const std::string_view text(lying.data(), formula.size());
            for (bool translate : {false, true}) {
                QuickOutcome copied, inPlace;
                const QuickVerdict verdict =
                    EvaluateQuick(formula, *set, translate, false, true, copied);
                // The trailing true argument is the only thing that differs from the call on the
                // copy. The verdict and the sums must not change.
                ASSERT_EQ(EvaluateQuick(text, *set, translate, false, true, inPlace, true), verdict)
                    << formula;
                if (verdict != QuickVerdict::Valid) continue;
                ASSERT_EQ(inPlace.grandTotal, copied.grandTotal) << formula;
                ASSERT_EQ(inPlace.plain, copied.plain) << formula;
                // Both words of the present bit set are compared, covering elements 0 to 127.
                ASSERT_EQ(inPlace.present[0], copied.present[0]) << formula;
                ASSERT_EQ(inPlace.present[1], copied.present[1]) << formula;
                QuickFigures figuresCopied, figuresInPlace;
                ASSERT_EQ(EvaluateQuickFigures(formula, *set, translate, figuresCopied), verdict);
                ASSERT_EQ(EvaluateQuickFigures(text, *set, translate, figuresInPlace, true),
                          verdict);
                ASSERT_EQ(figuresInPlace.exactTotal, figuresCopied.exactTotal) << formula;
                ASSERT_EQ(figuresInPlace.plain, figuresCopied.plain) << formula;
            }
        }
        // The view's four bytes hold a NUL after "H2", and the quick path must give Undecided
        // rather than a verdict of its own.
        std::string withNul("H2\0O", 4);
        withNul.resize(withNul.size() + kQuickReadAhead);
        QuickOutcome outcome;
        EXPECT_EQ(EvaluateQuick(std::string_view(withNul.data(), 4), *set, false, false, false,
                                outcome, true),
                  QuickVerdict::Undecided);
    }
}

TEST(EvaluateQuick, LeavesIsotopesToTheFullEngine) {
    QuickOutcome outcome;
    for (const DataSet *set : kDataSets) {
        // Any "^" in the formula, even a bare one at the end, is left to the full engine.
        for (const char *formula : {"^13CH4", "H2^2H", "C^"})
            EXPECT_EQ(EvaluateQuick(formula, *set, true, false, true, outcome),
                      QuickVerdict::Undecided)
                << formula;
        // An error before the "^" is decided on the spot.
        for (const char *formula : {"Xx^13C", "2^13C", ")^2H"})
            EXPECT_EQ(EvaluateQuick(formula, *set, true, false, true, outcome),
                      QuickVerdict::Malformed)
                << formula;
    }
}

TEST(CalculateResultText, SameTextsWhicheverWayIsTaken) {
    // The registered module's instance is handed to both paths, so each formats its texts from the
    // same resources.
    const HINSTANCE instance = RegisterModule(QuorvaneResources);
    std::mt19937_64 random(11);
    char quick[RESULT_TEXT_SIZE], full[RESULT_TEXT_SIZE];
    for (int i = 0; i < 30000; ++i) {
        const std::string formula = RandomFormula(random);
        // The four bits of options select translate, exact, percent and the data set. For example,
        // 13 (binary 1101) means translate, percent and kDataSets[1], with exact off.
        for (int options = 0; options < 16; ++options) {
            CalculationOptions o;
            o.translate = (options & 1) != 0;
            o.exact = ((options >> 1) & 1) != 0;
            o.percent = ((options >> 2) & 1) != 0;
            o.data = kDataSets[(options >> 3) & 1];
            const int quickLength = CalculateResultText(formula, o, instance, quick);
            const int fullLength = CalculateResultTextInFull(formula, o, instance, full);
            // The returned lengths mark where each text ends, so a difference in length or in any
            // byte fails the comparison.
            ASSERT_EQ(std::string(quick, size_t(quickLength)),
                      std::string(full, size_t(fullLength)))
                << formula << " options " << options;
        }
    }
}

} // namespace
