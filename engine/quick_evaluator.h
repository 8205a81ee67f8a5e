// The whole evaluation in one pass over the characters, for the batch calculator's speed.
// It gives bit for bit the totals of ScanFormula followed by EvaluateFormula: the same symbol
// matches (LookupSymbol), the same group multipliers with the same 16-bit limits, and the same
// double operations in the same order. Formulas with "^" are left to the full engine.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/formula.h"

struct QuickOutcome {
    int16_t Ok;
    double GrandTotal;
    // Per-element totals, only when asked for: valid where the bit of Present is set, 0.0
    // elsewhere (never written, so nothing needs clearing between formulas).
    uint64_t Present[2];
    double ElementTotals[ELEMENT_COUNT];
};

// False when the formula needs the full engine; otherwise fills Outcome. The text holds no NUL
// and at most MAX_FORMULA_LENGTH characters.
bool EvaluateQuick(const char *Text, size_t Length, int16_t TranslateFlag, int16_t ExactFlag,
                   bool WantElementTotals, QuickOutcome &Outcome);
