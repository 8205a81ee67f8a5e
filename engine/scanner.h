// Turns a formula text into tokens, matching element symbols, parentheses, digits and "^"
// isotope prefixes from left to right without backtracking.
#pragma once

#include "data/data_set.h"
#include "engine/formula.h"

// Replaces the whole list with the tokens of the NUL-terminated text. With TranslateFlag 1 a
// symbol may also match with the wrong letter case, as a last resort below every exact match.
// Only the first MAX_FORMULA_LENGTH characters are read; a longer text ends with
// TOKEN_UNKNOWN, so it is an error rather than the mass of its beginning.
void ScanFormula(const char *FormulaText, int16_t TranslateFlag, TokenList &List);

// Where each token of a scan came from, for the reasons a diagnosis gives: the 0-based offset
// of its first character (the "^" of a prefix, or MAX_FORMULA_LENGTH for the token that ends
// a text too long) and whether its symbol matched only by ignoring letter case.
struct TokenOrigins {
    int16_t start[MAX_TOKENS];
    bool translated[MAX_TOKENS];
};

// The same scan, noting where each token came from.
void ScanFormula(const char *FormulaText, int16_t TranslateFlag, TokenList &List,
                 TokenOrigins &Origins);

// The same scan with the symbols of a data set (ScanFormula uses the classic table's): the
// tokens of the elements after lawrencium are their symbol indices (data/data_set.h), SYMBOL_COUNT
// and above. `origins` may be null.
void ScanFormulaWith(const DataSet &set, const char *formulaText, bool translate, TokenList &list,
                     TokenOrigins *origins);
