#include "engine/scanner.h"

#include "engine/symbol_match.h"

namespace {

// A mass number of this or more is an error; digits past it are read but no longer added,
// so no run of digits, however long, can wrap around to a plausible value.
constexpr int32_t kMassNumberLimit = 1000;

} // namespace

void ScanFormula(const char *FormulaText, int16_t TranslateFlag, TokenList &List) {
    const bool translate = TranslateFlag == 1;
    const char *const start = FormulaText;
    const char *p = FormulaText;
    Token *tokens = List.Tokens;
    int last = -1;
    while (*p != '\0' && p - start < MAX_FORMULA_LENGTH) {
        int32_t massNumber = 0;
        if (*p == '^') {
            ++p;
            for (; *p >= '0' && *p <= '9'; ++p)
                if (massNumber < kMassNumberLimit) massNumber = massNumber * 10 + (*p - '0');
            if (*p == '\0') {
                tokens[++last] = TOKEN_BAD_ISOTOPE;
                List.LastIndex = int16_t(last);
                return;
            }
        }
        const RememberedMatch match = LookupSymbol(p[0], p[1], translate);
        Token token = match.Found() ? match.Best() : TOKEN_UNKNOWN; // "^" and digits dropped
        if (massNumber >= kMassNumberLimit)
            token = TOKEN_BAD_ISOTOPE; // the prefix with its symbol
        else if (massNumber > 0 && match.Found())
            token = (match.Best() + 1) * 1000 + massNumber;
        tokens[++last] = token;
        p += match.Length();
    }
    if (*p != '\0' || p - start > MAX_FORMULA_LENGTH) tokens[++last] = TOKEN_UNKNOWN; // too long
    List.LastIndex = int16_t(last);
}
