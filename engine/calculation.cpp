/*
 * Runs one formula through the window's stages: the text is copied into a NUL-terminated buffer,
 * scanned into tokens, evaluated to a mass outcome and formatted. A text that cannot be a formula
 * skips the scanner and becomes one unknown token, so evaluation and formatting still yield the
 * error text.
 */
#include "engine/calculation.h"

#include <cstring>

#include "engine/evaluator.h"
#include "engine/scanner.h"

bool IsReadableFormula(std::string_view formula) {
    return formula.size() <= static_cast<size_t>(MAX_FORMULA_LENGTH) &&
           std::memchr(formula.data(), '\0', formula.size()) == nullptr;
}

int CalculateResultText(std::string_view formula, const CalculationOptions &options,
                        HINSTANCE Instance, char *Text) {
    char FormulaText[FORMULA_BUFFER_SIZE];
    TokenList tokens;
    if (IsReadableFormula(formula)) {
        std::memcpy(FormulaText, formula.data(), formula.size());
        FormulaText[formula.size()] = '\0';
        ScanFormula(FormulaText, options.TranslateFlag, tokens);
    } else {
        // A list of a single unknown token, which the evaluator meets as it would an unrecognised
        // symbol.
        tokens.LastIndex = 0;
        tokens.Tokens[0] = TOKEN_UNKNOWN;
    }
    const MassOutcome outcome = EvaluateFormula(tokens, options.ExactFlag);
    return FormatResultText(outcome, options.PercentFlag, options.ExactFlag, Instance, Text);
}
