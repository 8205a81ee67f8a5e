#include "engine/scanner.h"

#include "engine/symbol_match.h"

namespace {

// A mass number of this or more is an error; digits past it are read but no longer added,
// so no run of digits, however long, can wrap around to a plausible value.
constexpr int32_t kMassNumberLimit = 1000;

// Whether the symbol taken differs from the text it was read from (only in letter case, since
// nothing else can match).
bool Translated(const DataSet &set, const char *p, RememberedMatch match) {
    const char *symbol = set.symbols[match.Best()];
    return symbol[0] != p[0] || (match.Length() == 2 && symbol[1] != p[1]);
}

// One scan; `origins` is null when nobody asks where the tokens came from. The classic table is
// taken by its address, a constant, so that its scan keeps nothing of `given`.
template <bool kClassic>
void Scan(const DataSet &given, const char *FormulaText, bool translate, TokenList &List,
          TokenOrigins *origins) {
    const DataSet &set = kClassic ? kClassicData : given;
    const char *const start = FormulaText;
    const char *p = FormulaText;
    Token *tokens = List.Tokens;
    RememberedSearches &remembered = RememberedSymbols[kClassic ? 0 : set.slot][translate];
    int last = -1;
    while (*p != '\0' && p - start < MAX_FORMULA_LENGTH) {
        if (origins != nullptr) origins->start[last + 1] = int16_t(p - start);
        int32_t massNumber = 0;
        if (*p == '^') {
            ++p;
            for (; *p >= '0' && *p <= '9'; ++p)
                if (massNumber < kMassNumberLimit) massNumber = massNumber * 10 + (*p - '0');
            if (*p == '\0') {
                tokens[++last] = TOKEN_BAD_ISOTOPE;
                if (origins != nullptr) origins->translated[last] = false;
                List.LastIndex = int16_t(last);
                return;
            }
        }
        const RememberedMatch match = LookupSymbol(remembered, set, p[0], p[1], translate);
        Token token = match.Found() ? match.Best() : TOKEN_UNKNOWN; // "^" and digits dropped
        if (massNumber >= kMassNumberLimit)
            token = TOKEN_BAD_ISOTOPE; // the prefix with its symbol
        else if (massNumber > 0 && match.Found())
            token = (match.Best() + 1) * 1000 + massNumber;
        tokens[++last] = token;
        if (origins != nullptr)
            origins->translated[last] = match.Found() && Translated(set, p, match);
        p += match.Length();
    }
    if (*p != '\0' || p - start > MAX_FORMULA_LENGTH) { // too long
        tokens[++last] = TOKEN_UNKNOWN;
        if (origins != nullptr) {
            origins->start[last] = MAX_FORMULA_LENGTH;
            origins->translated[last] = false;
        }
    }
    List.LastIndex = int16_t(last);
}

} // namespace

void ScanFormula(const char *FormulaText, int16_t TranslateFlag, TokenList &List) {
    Scan<true>(kClassicData, FormulaText, TranslateFlag == 1, List, nullptr);
}

void ScanFormula(const char *FormulaText, int16_t TranslateFlag, TokenList &List,
                 TokenOrigins &Origins) {
    Scan<true>(kClassicData, FormulaText, TranslateFlag == 1, List, &Origins);
}

void ScanFormulaWith(const DataSet &set, const char *formulaText, bool translate, TokenList &list,
                     TokenOrigins *origins) {
    if (&set == &kClassicData)
        Scan<true>(set, formulaText, translate, list, origins);
    else
        Scan<false>(set, formulaText, translate, list, origins);
}
