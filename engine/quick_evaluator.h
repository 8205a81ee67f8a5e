// The whole evaluation in one pass over the characters, for the batch calculator's speed.
// It gives bit for bit the totals of ScanFormula followed by EvaluateFormula: the same symbol
// matches (LookupSymbol), the same group multipliers with the same 16-bit limits, and the same
// double operations in the same order. Formulas with "^" are left to the full engine.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/formula.h"

// What the one pass made of a formula.
enum class QuickVerdict {
    Valid,     // a formula: the outcome holds its masses
    Malformed, // an error, as the full engine would find it; the outcome is not meaningful
    Undecided, // not read in one pass (an isotope, a NUL, too long): ask the full engine
};

struct QuickOutcome {
    // Nothing for a diagnosis to tell (engine/reading.h): every symbol as written, no count of
    // 0, no group empty or left open, and every average mass a weight of the set's. Set with a
    // Valid verdict.
    bool plain;
    double grandTotal;
    // Per-element totals by element index, only when asked for: valid where the bit of
    // `present` is set, anything elsewhere (never written, so nothing needs clearing between
    // formulas).
    uint64_t present[2];
    double elementTotals[kMaxElementCount];
};

// Bytes that may be read past a formula's start when the caller says they are readable (the
// batch reader keeps them after its lines): a short formula is then read where it lies.
inline constexpr size_t kQuickReadAhead = 64;

// Calls visit(e) for each element whose bit is set in `present` (QuickOutcome,
// QuickFigures), in element order.
template <typename Visit> inline void ForEachPresent(const uint64_t (&present)[2], Visit &&visit) {
    for (int word = 0; word < 2; ++word)
        for (uint64_t bits = present[word]; bits != 0; bits &= bits - 1)
            visit(word * 64 + std::countr_zero(bits));
}

// Fills `outcome` when the verdict is Valid, with the symbols and masses of `set` (the same
// set gives the same doubles as ScanFormulaWith and EvaluateFormulaWith). A formula with a
// NUL or more than MAX_FORMULA_LENGTH characters is Undecided. `readAhead`: kQuickReadAhead
// bytes from formula.data() may be read, whatever they hold past the formula.
QuickVerdict EvaluateQuick(std::string_view formula, const DataSet &set, bool translate, bool exact,
                           bool wantElementTotals, QuickOutcome &outcome, bool readAhead = false);

// Both evaluations at once, for the forms that give every figure: average and exact totals,
// per element too, and the atoms of each element after every multiplier and count.
struct QuickFigures {
    bool plain; // as in QuickOutcome
    double averageTotal, exactTotal;
    // By element index, valid where the bit of `present` is set, anything elsewhere.
    uint64_t present[2];
    double averageTotals[kMaxElementCount], exactTotals[kMaxElementCount];
    int64_t atoms[kMaxElementCount];
};

// The verdict of EvaluateQuick; `figures` is filled when it is Valid, with the same doubles as
// two calls of EvaluateQuick with element totals give, from one reading of the characters.
QuickVerdict EvaluateQuickFigures(std::string_view formula, const DataSet &set, bool translate,
                                  QuickFigures &figures, bool readAhead = false);
