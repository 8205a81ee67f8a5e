// Turns a token list into the mass of the formula: per element and in total, average or exact.
#pragma once

#include <vector>

#include "engine/formula.h"

// Resolves groups into multipliers, then adds (mass x multiplier) x count for every element or
// isotope token in formula order. Overwrites parentheses and group counts in List with
// TOKEN_CONSUMED. Ok is 0 for a malformed formula or a count or multiplier above MAX_COUNT.
MassOutcome EvaluateFormula(TokenList &List, int16_t ExactFlag);

// What made an evaluation fail, at which token.
enum class EvaluationFault {
    None,
    UnopenedGroup,      // a ")" with no open group: the ")"
    UnknownText,        // TOKEN_UNKNOWN
    BadIsotope,         // TOKEN_BAD_ISOTOPE
    StrayDigit,         // a digit that follows nothing it could count: the digit
    NoSuchIsotope,      // an isotope token with no row in the set's isotopes
    CountTooLarge,      // a count above MAX_COUNT: its first digit
    MultiplierTooLarge, // a group count that took an element's multiplier past MAX_COUNT:
                        // the count's first digit
};

// The facts of an evaluation, for the reasons a diagnosis gives; token indices of the list
// as the scanner made it.
struct EvaluationReport {
    EvaluationFault fault = EvaluationFault::None;
    int16_t faultToken = -1;
    // Of a valid reading, each in token order.
    std::vector<int16_t> unclosedGroups; // the "(" of groups still open at the end
    std::vector<int16_t> emptyGroups;    // the "(" of "()"
    std::vector<int16_t> zeroCounts;     // the first digit of a count of 0
    struct Atoms {
        Token token; // an element or isotope
        int64_t count;
    };
    std::vector<Atoms> atoms; // each element or isotope token with multiplier x count
};

// The same evaluation, with its report.
MassOutcome EvaluateFormula(TokenList &List, int16_t ExactFlag, EvaluationReport &Report);

// The same evaluation with the masses of a data set (EvaluateFormula uses the classic
// table's), on a list that ScanFormulaWith made with the same set, into `outcome`; `report`
// may be null.
void EvaluateFormulaWith(const DataSet &set, TokenList &list, bool exact, MassOutcome &outcome,
                         EvaluationReport *report);
