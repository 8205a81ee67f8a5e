#include "engine/scanner.h"

#include "platform/kernel/strings.h"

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

struct SymbolMatch {
    int16_t best;
    int16_t quality; // 0 none, 1 and 2 case-tolerant, 3 and 4 exact (4 ends the search)
};

// The symbol read at c with n after it: all 115 symbols are tried in table order, and a match
// is taken only while the quality held is below the match's own.
SymbolMatch MatchSymbol(char c, char n, int16_t translateFlag) {
    const bool nextIsLower = n >= 'a' && n <= 'z';
    const char lowerNext = static_cast<char>(ToLowerAscii(n));
    const char upperCurrent = static_cast<char>(ToUpperAscii(c));
    const char candidate[3] = {c, n, '\0'}; // the one-character text c when n is the NUL

    SymbolMatch match{0, 0};
    for (int16_t i = 0; i < SYMBOL_COUNT && match.quality < 4; ++i) {
        const char *symbol = SymbolTable[i];
        if (symbol[1] != '\0') {
            if (lstrcmp(candidate, symbol) == 0) {
                match = {i, 4};
            } else if (translateFlag == 1 && symbol[0] == upperCurrent && symbol[1] == lowerNext &&
                       match.quality < 2) {
                match = {i, 2};
            }
        } else if (c == symbol[0]) {
            if (match.quality < 3) match = {i, static_cast<int16_t>(nextIsLower ? 3 : 4)};
        } else if (translateFlag == 1 && symbol[0] == upperCurrent && match.quality < 1) {
            match = {i, 1};
        }
    }
    return match;
}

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
        const SymbolMatch match = MatchSymbol(p[0], p[1], TranslateFlag);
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
