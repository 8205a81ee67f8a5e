#include "engine/quick_evaluator.h"

#include "engine/symbol_match.h"

namespace {

struct Entry {
    int16_t element;
    int16_t multiplier; // product of the counts of the groups closed around it so far
    int32_t count;
};

inline bool IsDigit(unsigned char c) {
    return unsigned(c - '0') < 10u;
}

// The count written at p (1 when there is no digit), held at MAX_COUNT + 1 once too large.
inline int32_t ReadCount(const unsigned char *&p, const unsigned char *end) {
    if (p == end || !IsDigit(*p)) return 1;
    int32_t count = 0;
    for (; p != end && IsDigit(*p); ++p) {
        count = count * 10 + (*p - '0');
        if (count > MAX_COUNT) count = MAX_COUNT + 1;
    }
    return count;
}

} // namespace

bool EvaluateQuick(const char *Text, size_t Length, int16_t TranslateFlag, int16_t ExactFlag,
                   bool WantElementTotals, QuickOutcome &Outcome) {
    Entry entries[MAX_FORMULA_LENGTH];
    int16_t groupStarts[MAX_FORMULA_LENGTH];
    int entryCount = 0, depth = 0;
    Outcome.Ok = 0;

    const unsigned char *p = reinterpret_cast<const unsigned char *>(Text);
    const unsigned char *const end = p + Length;
    while (p != end) {
        const unsigned char c = *p;
        if (c == '(') {
            groupStarts[depth++] = int16_t(entryCount);
            ++p;
        } else if (c == ')') {
            if (depth == 0) return true; // no group to close
            const int32_t count = ReadCount(++p, end);
            if (count > MAX_COUNT) return true;
            for (int k = groupStarts[--depth]; k < entryCount; ++k) {
                const int32_t product = entries[k].multiplier * count;
                if (product > MAX_COUNT) return true;
                entries[k].multiplier = int16_t(product);
            }
        } else if (c == '^') {
            return false;
        } else if (IsDigit(c)) {
            return true; // counts nothing: not after a symbol or a ")"
        } else {
            const char next = p + 1 != end ? char(p[1]) : '\0';
            const RememberedMatch match = LookupSymbol(char(c), next, TranslateFlag);
            if (!match.Found()) return true;
            p += match.Length();
            const int32_t count = ReadCount(p, end);
            if (count > MAX_COUNT) return true;
            // Parentheses and digits are read above, so any symbol found here is an element.
            entries[entryCount++] = {match.Best(), 1, count};
        }
    }

    // The contributions in formula order: (mass x multiplier) x count, each product rounded.
    const double *masses = ExactFlag == 1 ? ExactMassTable : AverageMassTable;
    double grandTotal = 0.0;
    Outcome.Present[0] = Outcome.Present[1] = 0;
    for (int k = 0; k < entryCount; ++k) {
        const Entry &entry = entries[k];
        const double contribution = (masses[entry.element] * entry.multiplier) * entry.count;
        if (WantElementTotals) {
            uint64_t &word = Outcome.Present[entry.element >> 6];
            const uint64_t bit = uint64_t(1) << (entry.element & 63);
            double &total = Outcome.ElementTotals[entry.element];
            total = contribution + ((word & bit) ? total : 0.0);
            word |= bit;
        }
        grandTotal = contribution + grandTotal;
    }
    Outcome.GrandTotal = grandTotal;
    Outcome.Ok = 1;
    return true;
}
