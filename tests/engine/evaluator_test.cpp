// The evaluator: groups, counts and the exact doubles of every total.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/evaluator.h"
#include "tests/engine/token_helpers.h"

namespace {

MassOutcome Evaluate(const std::string &formula, int16_t exactFlag, TokenList *list = nullptr) {
    TokenList local;
    TokenList &tokens = list ? *list : local;
    ScanFormula(formula.c_str(), 1, tokens);
    return EvaluateFormula(tokens, exactFlag);
}

struct TotalsCase {
    const char *formula;
    int16_t exactFlag;
    std::map<int, double> totals; // the non-zero ElementTotals by ElementIndex
    double grandTotal;
};

constexpr int H = 0, C = 5, O = 7, S = 15, Cu = 28;

// Each double written as the shortest decimal that reads back as it; compared with ==.
const TotalsCase kTotals[] = {
    {"", 0, {}, 0.0},
    {"", 1, {}, 0.0},
    {"H2O", 0, {{H, 2.01588}, {O, 15.9994}}, 18.01528},
    {"H2O", 1, {{H, 2.015650074}, {O, 15.99491464}}, 18.010564713999997},
    {"(H2O", 0, {{H, 2.01588}, {O, 15.9994}}, 18.01528},
    {"C6H12O6", 1, {{H, 12.093900443999999}, {C, 72.0}, {O, 95.96948784}}, 180.06338828399998},
    {"CuSO4(H2O)5", 0, {{H, 10.0794}, {O, 143.9946}, {S, 32.06}, {Cu, 63.546}}, 249.68},
    {"((CH3)3C)2O", 0, {{H, 18.14292}, {C, 96.088}, {O, 15.9994}}, 130.23032},
    {"^13CH4", 0, {{H, 4.03176}, {C, 13.003354839}}, 17.035114839000002},
    {"^2H2O", 1, {{H, 4.028203574}, {O, 15.99491464}}, 20.023118214},
    {"H0", 0, {}, 0.0},
    {"H0", 1, {}, 0.0},
    {"(H2O)0", 0, {}, 0.0},
    {"(H2O)0", 1, {}, 0.0},
    {"C(H)0", 0, {{C, 12.011}}, 12.011},
    {"()", 0, {}, 0.0},
    {"()3", 1, {}, 0.0},
    {"H02", 0, {{H, 2.01588}}, 2.01588},
    {"H20", 0, {{H, 20.1588}}, 20.1588},
    {"^12C^1H", 0, {{H, 1.007825037}, {C, 12.0}}, 13.007825037},
    // Counts as written up to 32767, leading zeros not counting toward the limit.
    {"H000032767", 1, {{H, 32767 * 1.007825037}}, 32767 * 1.007825037},
    // A count times a multiplier may pass 32767: (mass x multiplier) x count in doubles.
    {"(H32767)32767", 1, {{H, (1.007825037 * 32767) * 32767}}, (1.007825037 * 32767) * 32767},
    {"((H)200)0", 0, {}, 0.0},
    {"((()2)200)200", 0, {}, 0.0},
};

TEST(EvaluateFormula, ExactTotalsOfValidFormulas) {
    for (const TotalsCase &c : kTotals) {
        const MassOutcome outcome = Evaluate(c.formula, c.exactFlag);
        SCOPED_TRACE(std::string("\"") + c.formula + "\" ExactFlag " + std::to_string(c.exactFlag));
        ASSERT_EQ(outcome.Ok, 1);
        EXPECT_EQ(outcome.GrandTotal, c.grandTotal);
        for (int e = 0; e < ELEMENT_COUNT; ++e) {
            auto expected = c.totals.find(e);
            EXPECT_EQ(outcome.ElementTotals[e], expected == c.totals.end() ? 0.0 : expected->second)
                << SymbolTable[e];
        }
    }
}

TEST(EvaluateFormula, MalformedFormulasAreErrors) {
    const char *const errors[] = {
        "2H",
        "(2H)",
        "H(2)",
        ")",
        "H2O)",
        "^5C",
        "Xx",
        "C^13",
        "^",
        "H2 O",
        "^13(",
        "^13)",
        // Counts above 32767, however they are written.
        "H40000",
        "H65537",
        "H32768",
        "(H)32768",
        "(H)65537",
        "H99999999999999999999",
        // An element's multiplier above 32767 at any step of the groups.
        "((H)200)200",
        "(((H)200)200)0",
        "((^13C)200)200",
        "(H)181(C)181(O)181((N)182)181",
        // A mass number of 1000 or more.
        "^1014C",
        "^65549C",
        "^1000H",
    };
    for (const char *formula : errors)
        for (int16_t exact : {0, 1}) EXPECT_EQ(Evaluate(formula, exact).Ok, 0) << formula;
}

TEST(EvaluateFormula, GroupCountsAreConsumedAndMultiplyTheGroup) {
    TokenList list;
    const MassOutcome outcome = Evaluate("(H)2", 0, &list);
    ASSERT_EQ(outcome.Ok, 1);
    EXPECT_EQ(std::vector<Token>(list.Tokens, list.Tokens + 4),
              std::vector<Token>({TOKEN_CONSUMED, 0, TOKEN_CONSUMED, TOKEN_CONSUMED}));
    EXPECT_EQ(outcome.GrandTotal, 1.00794 * 2);
}

TEST(EvaluateFormula, MassTimesMultiplierComesBeforeTheCount) {
    // (m x 3) x 7 and m x 21 differ in the last bit for some masses; find one and check that
    // the evaluator took the first order.
    for (int e = 0; e < ELEMENT_COUNT; ++e) {
        const double m = AverageMassTable[e];
        if ((m * 3) * 7 == m * 21) continue;
        const std::string formula = std::string("(") + SymbolTable[e] + "7)3";
        EXPECT_EQ(Evaluate(formula, 0).GrandTotal, (m * 3) * 7) << formula;
        return;
    }
    FAIL() << "no mass shows the order";
}

TEST(EvaluateFormula, NestingKeepsMultipliersWithinSixteenBits) {
    // 2^14 is a valid multiplier, 2^15 is not.
    std::string valid = "H", invalid = "H";
    for (int level = 0; level < 14; ++level) valid = "(" + valid + ")2";
    invalid = "(" + valid + ")2";
    const MassOutcome outcome = Evaluate(valid, 0);
    ASSERT_EQ(outcome.Ok, 1);
    EXPECT_EQ(outcome.GrandTotal, 1.00794 * 16384);
    EXPECT_EQ(Evaluate(invalid, 0).Ok, 0);

    // Deep groups with no element in them: nothing to overflow, so no error, and no count
    // stored beyond its 16 bits (the sanitizer build would catch it).
    std::string empty;
    for (int level = 0; level < 50; ++level) empty = "(" + empty + ")9";
    ASSERT_LE(empty.size(), 254u);
    EXPECT_EQ(Evaluate(empty, 0).Ok, 1);
    EXPECT_EQ(Evaluate("(" + std::string(126, '('), 0).Ok, 1); // unclosed groups
}

TEST(EvaluateFormula, RefusesAListLongerThanAFormulaCanScanTo) {
    TokenList list;
    list.LastIndex = MAX_TOKENS - 1;
    for (Token &t : list.Tokens) t = 0;
    EXPECT_EQ(EvaluateFormula(list, 0).Ok, 0);
}

} // namespace
