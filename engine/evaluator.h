// Turns a token list into the mass of the formula: per element and in total, average or exact.
#pragma once

#include "engine/formula.h"

// Resolves groups into multipliers, then adds (mass x multiplier) x count for every element or
// isotope token in formula order. Overwrites parentheses and group counts in List with
// TOKEN_CONSUMED. Ok is 0 for a malformed formula or a count or multiplier above MAX_COUNT.
MassOutcome EvaluateFormula(TokenList &List, int16_t ExactFlag);
