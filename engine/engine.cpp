#include "engine/calculation.h"

#include <bit>
#include <cstring>

#include "engine/evaluator.h"
#include "engine/number_format.h"
#include "engine/quick_evaluator.h"
#include "engine/scanner.h"

bool IsReadableFormula(std::string_view formula) {
    return formula.size() <= static_cast<size_t>(MAX_FORMULA_LENGTH) &&
           std::memchr(formula.data(), '\0', formula.size()) == nullptr;
}

namespace {

// The tokens of a formula; a text that is not readable gets a single unknown token.
void Scan(std::string_view formula, int16_t translateFlag, TokenList &tokens) {
    char FormulaText[FORMULA_BUFFER_SIZE];
    if (IsReadableFormula(formula)) {
        std::memcpy(FormulaText, formula.data(), formula.size());
        FormulaText[formula.size()] = '\0';
        ScanFormula(FormulaText, translateFlag, tokens);
    } else {
        tokens.LastIndex = 0;
        tokens.Tokens[0] = TOKEN_UNKNOWN;
    }
}

} // namespace

void EvaluateBothMasses(std::string_view formula, int16_t TranslateFlag, MassOutcome &Average,
                        MassOutcome &Exact) {
    TokenList tokens, copy;
    Scan(formula, TranslateFlag, tokens);
    // Evaluation rewrites the list it reads, so each evaluation gets its own copy.
    copy.LastIndex = tokens.LastIndex;
    std::memcpy(copy.Tokens, tokens.Tokens, sizeof(Token) * size_t(tokens.LastIndex + 1));
    Average = EvaluateFormula(tokens, 0);
    Exact = EvaluateFormula(copy, 1);
}

int CalculateResultTextInFull(std::string_view formula, const CalculationOptions &options,
                              HINSTANCE Instance, char *Text) {
    TokenList tokens;
    Scan(formula, options.TranslateFlag, tokens);
    const MassOutcome outcome = EvaluateFormula(tokens, options.ExactFlag);
    return FormatResultText(outcome, options.PercentFlag, options.ExactFlag, Instance, Text);
}

int CalculateResultText(std::string_view formula, const CalculationOptions &options,
                        HINSTANCE Instance, char *Text) {
    QuickOutcome outcome;
    const bool percent = options.PercentFlag == 1;
    if (!IsReadableFormula(formula) ||
        !EvaluateQuick(formula.data(), formula.size(), options.TranslateFlag, options.ExactFlag,
                       percent, outcome))
        return CalculateResultTextInFull(formula, options, Instance, Text);

    if (outcome.Ok == 0) return LoadErrorText(Instance, Text);
    if (!percent) return FormatFixed(outcome.GrandTotal, options.ExactFlag == 1 ? 9 : 2, Text);
    // All the divisions first, then the texts: independent of each other, the divisions
    // overlap instead of each text waiting for its own.
    int elements[ELEMENT_COUNT], count = 0;
    double percents[ELEMENT_COUNT];
    for (int word = 0; word < 2; ++word)
        for (uint64_t bits = outcome.Present[word]; bits != 0; bits &= bits - 1) {
            const int e = word * 64 + std::countr_zero(bits); // atomic-number order
            if (!(outcome.ElementTotals[e] > 0.0)) continue;
            elements[count] = e;
            percents[count++] = PercentOf(outcome.ElementTotals[e], outcome.GrandTotal);
        }
    int length = 0;
    Text[0] = '\0';
    for (int i = 0; i < count; ++i) {
        // Formatted in place while a whole entry of any size still fits behind it.
        if (length + PERCENT_ENTRY_SIZE > RESULT_TEXT_SIZE) break;
        length += FormatPercentEntry(Text + length, elements[i], percents[i]);
    }
    return length;
}
