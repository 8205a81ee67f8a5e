#include "engine/scanner.h"

#include "engine/symbol_match.h"

int ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

int ToUpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}

namespace {

// A mass number of this or more is an error; digits past it are read but no longer added,
// so no run of digits, however long, can wrap around to a plausible value.
constexpr int32_t kMassNumberLimit = 1000;

void Append(TokenList &list, Token token) {
    list.Tokens[++list.LastIndex] = token;
}

} // namespace

void ScanFormula(const char *FormulaText, int16_t TranslateFlag, TokenList &List) {
    List.LastIndex = -1;
    const char *const start = FormulaText;
    const char *p = FormulaText;
    while (*p != '\0' && p - start < MAX_FORMULA_LENGTH) {
        int32_t massNumber = 0;
        if (*p == '^') {
            ++p;
            for (; *p >= '0' && *p <= '9'; ++p)
                if (massNumber < kMassNumberLimit) massNumber = massNumber * 10 + (*p - '0');
            if (*p == '\0') {
                Append(List, TOKEN_BAD_ISOTOPE);
                return;
            }
        }
        const SymbolMatch match = LookupSymbol(p[0], p[1], TranslateFlag);
        if (massNumber >= kMassNumberLimit)
            Append(List, TOKEN_BAD_ISOTOPE); // the prefix with its symbol
        else if (match.quality > 0 && massNumber > 0)
            Append(List, (match.best + 1) * 1000 + massNumber);
        else if (match.quality > 0)
            Append(List, match.best);
        else
            Append(List, TOKEN_UNKNOWN); // a mass number before it is dropped
        p += match.quality > 0 && SymbolTable[match.best][1] != '\0' ? 2 : 1;
    }
    if (*p != '\0' || p - start > MAX_FORMULA_LENGTH) Append(List, TOKEN_UNKNOWN); // too long
}
