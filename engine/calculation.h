// The whole calculation of one formula text: scan, evaluate, format. Reentrant: all working
// storage is on the caller's stack.
#pragma once

#include <string_view>

#include "engine/result_text.h"

struct CalculationOptions {
    int16_t TranslateFlag = 1; // a fresh calculator tolerates wrong letter case
    int16_t ExactFlag = 0;
    int16_t PercentFlag = 0;
};

// True when the text can be a formula at all: at most MAX_FORMULA_LENGTH characters and no
// NUL inside (which would otherwise silently end it early).
bool IsReadableFormula(std::string_view formula);

// Writes the result text for formula into Text (RESULT_TEXT_SIZE bytes) and returns its
// length. A text that is not readable gives the error text. Takes the one-pass evaluation
// where it applies and the full engine otherwise; both give the same text.
int CalculateResultText(std::string_view formula, const CalculationOptions &options,
                        HINSTANCE Instance, char *Text);

// The same through the full engine always: ScanFormula, EvaluateFormula, FormatResultText.
int CalculateResultTextInFull(std::string_view formula, const CalculationOptions &options,
                              HINSTANCE Instance, char *Text);

// Both evaluations of a formula, with average and with exact masses, through the full engine.
// A text that is not readable gives Ok 0 in both.
void EvaluateBothMasses(std::string_view formula, int16_t TranslateFlag, MassOutcome &Average,
                        MassOutcome &Exact);
