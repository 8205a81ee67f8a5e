// Turns a formula text into tokens, matching element symbols, parentheses, digits and "^"
// isotope prefixes from left to right without backtracking.
#pragma once

#include "engine/formula.h"

// Replaces the whole list with the tokens of the NUL-terminated text. With TranslateFlag 1 a
// symbol may also match with the wrong letter case, as a last resort below every exact match.
// Only the first MAX_FORMULA_LENGTH characters are read; a longer text ends with
// TOKEN_UNKNOWN, so it is an error rather than the mass of its beginning.
void ScanFormula(const char *FormulaText, int16_t TranslateFlag, TokenList &List);
