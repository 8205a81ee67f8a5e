#include "engine/quick_evaluator.h"

#include <bit>
#include <cstring>

#include "engine/character_masks.h"
#include "engine/symbol_match.h"

namespace {

// The text is copied behind a guard of NULs, so that eight bytes can be read at any place.
constexpr size_t kGuard = 8;

enum class CharClass : uint8_t { Symbol, Open, Close, Caret, Digit, End };

struct CharClassTable {
    CharClass of[256];
    constexpr CharClassTable() : of() {
        for (int c = 0; c < 256; ++c)
            of[c] = c == 0                 ? CharClass::End
                    : c == '('             ? CharClass::Open
                    : c == ')'             ? CharClass::Close
                    : c == '^'             ? CharClass::Caret
                    : c >= '0' && c <= '9' ? CharClass::Digit
                                           : CharClass::Symbol;
    }
};
constexpr CharClassTable kClass;

// The whole number of the first `digits` (0 to 7) bytes of `values` (digit values, the first
// in the lowest byte), held at MAX_COUNT + 1 once too large: the digits moved to the top bytes
// (in two shifts, so that none leaves 0), then combined pairwise (2 digits, 4, 8).
inline int32_t CombineDigits(uint64_t values, int digits) {
    uint64_t v = (values << (8 * (7 - digits))) << 8;
    v = (v * 10) + (v >> 8);
    v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
        32;
    return v > uint64_t(MAX_COUNT) ? MAX_COUNT + 1 : int32_t(v);
}

// The count written at p (1 when there is no digit), held at MAX_COUNT + 1 once too large.
// Up to seven digits are read at once from the eight bytes at p (a count is rarely longer):
// no loop and no branch on how many there are, which the data decides.
inline int32_t ReadCount(const unsigned char *&p) {
    uint64_t bytes;
    std::memcpy(&bytes, p, 8);                             // the first character in the lowest byte
    const uint64_t values = bytes ^ 0x3030303030303030ull; // "0".."9" become 0..9
    // High bit of each byte that is no digit; a carry only disturbs bytes after the first one.
    const uint64_t others = ((values + 0x7676767676767676ull) | values) & 0x8080808080808080ull;
    const int digits = others == 0 ? 8 : std::countr_zero(others) >> 3;
    if (digits == 8) {
        int32_t count = 0;
        for (; kClass.of[*p] == CharClass::Digit; ++p) {
            count = count * 10 + (*p - '0');
            if (count > MAX_COUNT) count = MAX_COUNT + 1;
        }
        return count;
    }
    p += digits;
    if (digits == 0) return 1;
    return CombineDigits(values, digits);
}

// The count of `digits` (0 to 7) digits at p, 1 for none, held at MAX_COUNT + 1 once too
// large; 8 bytes at p are read. No branch on how many digits there are.
inline int32_t CountOfDigits(const unsigned char *p, int digits) {
    uint64_t bytes;
    std::memcpy(&bytes, p, 8);
    // None gives 0 from CombineDigits, and 1 by the addition, which no branch decides.
    return CombineDigits(bytes ^ 0x3030303030303030ull, digits) + int32_t(digits == 0);
}

// The element of the symbol a match found: in another set than the classic table, the
// symbols after lawrencium moved down to their element indices, and an average mass that is
// no standard weight marked doubtful. Parentheses and digits are read apart, so any symbol
// found is an element.
template <bool kClassic>
inline int ElementOf(const DataSet &set, RememberedMatch match, bool &doubtful) {
    int element = match.Best();
    if constexpr (!kClassic) {
        element = element < SYMBOL_COUNT ? element : element - kLateSymbolOffset;
        doubtful |= set.averageKind[element] == AverageMassKind::MassNumber;
    }
    return element;
}

// Closes a group: the multipliers of the elements from `first` to before `end` multiplied by
// its count. False when one would pass MAX_COUNT, the 16-bit limit the full engine keeps too.
inline bool CloseGroup(int16_t *multipliers, int first, int end, int32_t count) {
    for (int k = first; k < end; ++k) {
        const int32_t product = multipliers[k] * count;
        if (product > MAX_COUNT) return false;
        multipliers[k] = int16_t(product);
    }
    return true;
}

// The element of each symbol as it is written, by its capital and the small letter after it:
// element + 1, or 0 where nothing is written so. The pass by masks reads only such symbols; a
// symbol found this way is the one the symbol search finds, with or without case translation
// (a match as written beats any other, the first of the set's symbols that matches so, and
// one of two letters ends the search).
struct WrittenSymbols {
    uint8_t element[26][27]; // [capital - 'A'][0 alone, or small letter - 'a' + 1]
    explicit WrittenSymbols(const DataSet &set) : element() {
        for (int symbol = set.symbolCount - 1; symbol >= 0; --symbol) { // the first one stays
            const char *text = set.symbols[symbol];
            const int element = ElementOfSymbol(symbol);
            if (element < 0 || text[0] < 'A' || text[0] > 'Z') continue;
            const bool second = text[1] >= 'a' && text[1] <= 'z';
            if (text[1] != '\0' && (!second || text[2] != '\0')) continue;
            this->element[text[0] - 'A'][second ? text[1] - 'a' + 1 : 0] = uint8_t(element + 1);
        }
    }
};
// Made once, on first use.
const WrittenSymbols *MakeWrittenSymbols() {
    static const WrittenSymbols tables[] = {WrittenSymbols(*kDataSets[0]),
                                            WrittenSymbols(*kDataSets[1])};
    static_assert(kDataSetCount == 2);
    return tables;
}
// Inline, as it is asked once a formula: a test that the tables are made, and the set's.
inline const WrittenSymbols &WrittenSymbolsOf(const DataSet &set) {
    static const WrittenSymbols *const tables = MakeWrittenSymbols();
    return tables[set.slot];
}

// The count of `digits` (0 to 2) digits at p, 1 for none; two bytes at p are read. Selected
// from the three readings by arithmetic, not branched to.
inline int32_t ShortCount(const unsigned char *p, int digits) {
    const int32_t first = p[0] - '0', both = first * 10 + (p[1] - '0');
    return int32_t(digits == 0) + int32_t(digits == 1) * first + int32_t(digits == 2) * both;
}

// The number of bits set, in a few instructions inline: std::popcount becomes a library call
// where the processor's own instruction may not be assumed.
inline int BitCount(uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((x * 0x0101010101010101ull) >> 56);
}

// The longest text read by its character masks: 8 bytes past a count's start stay within the
// 64 bytes masked.
constexpr size_t kMaskedLength = 56;

// The pass by the masks of the characters, for a text of at most kMaskedLength characters
// with 64 readable bytes from its start (what lies past the text is never used). The groups
// are read first, in a loop over the parentheses alone, each knowing how many elements precede
// it by counting the capitals before it: every element's multiplier. Then the elements, in
// formula order, each with its count, given to `sum` as they are read: a loop with no branch
// on the kind of token or the length of a count, which the data would decide (a symbol starts
// at a capital, a count's start and length are known from the masks). True with the verdict
// and `plain`, or false for a text the pass by characters is to read: anything but letters,
// digits and parentheses, a small letter that is no symbol's second, a digit that counts
// nothing, a symbol not read as written (or not found), a count of eight digits or more.
template <bool kClassic, typename Sum>
bool ReadByMasks(const unsigned char *text, size_t size, const DataSet &set, Sum &sum, bool &plain,
                 QuickVerdict &verdict) {
    // Nearly every formula is 32 characters or shorter: half the masking for those.
    const CharacterMasks m =
        size <= 32 ? MaskCharacters<2>(text, size) : MaskCharacters<4>(text, size);
    const uint64_t counted = (m.upper | m.lower | m.close) << 1; // where a count may begin
    if ((m.other | (m.lower & ~(m.upper << 1)) | (m.digit & ~(m.digit << 1) & ~counted)) != 0)
        return false;
    verdict = QuickVerdict::Malformed;
    bool doubtful = false;

    // The elements in formula order, each with the multiplier `multiplierOf(k)` gives the k-th:
    // 1 when they are read, 0 for a text the pass by characters is to read, -1 for an error.
    const WrittenSymbols &symbols = WrittenSymbolsOf(set);
    Sum local = sum; // a copy of the sum's own, whose running totals can stay in registers
    const auto readElements = [&](auto multiplierOf) {
        local.Start();
        int k = 0;
        for (uint64_t starts = m.upper; starts != 0; starts &= starts - 1, ++k) {
            const int at = std::countr_zero(starts);
            // A small letter after the capital is the symbol's second (the masks said so); the
            // column of none, 0, without a branch that the data would decide.
            const unsigned second = unsigned((m.lower >> (at + 1)) & 1);
            const unsigned column = (unsigned(text[at + 1]) - 'a' + 1) & (0u - second);
            const int written = symbols.element[text[at] - 'A'][column];
            if (written == 0) return 0;
            const int element = written - 1;
            if constexpr (!kClassic)
                doubtful |= set.averageKind[element] == AverageMassKind::MassNumber;
            const int countAt = at + 1 + int(second);
            const int digits = std::countr_zero(~(m.digit >> countAt));
            int32_t count = ShortCount(text + countAt, digits);
            if (digits > 2) { // rare: a count of three digits or more
                if (digits > 7) return 0;
                count = CountOfDigits(text + countAt, digits);
                if (count > MAX_COUNT) return -1;
            }
            doubtful |= count == 0;
            local.Add(element, multiplierOf(k), count);
        }
        return 1;
    };
    int depth = 0;
    if ((m.open | m.close) == 0) {
        // No group: every multiplier is 1, and (mass x 1) x count is mass x count.
        if (const int read = readElements([](int) { return 1; }); read != 1) return read < 0;
    } else {
        int16_t multipliers[kMaskedLength];
        for (int16_t &multiplier : multipliers) multiplier = 1;
        int16_t groupStarts[kMaskedLength];
        for (uint64_t parentheses = m.open | m.close; parentheses != 0;
             parentheses &= parentheses - 1) {
            const int at = std::countr_zero(parentheses);
            const int before = BitCount(m.upper & ((uint64_t(1) << at) - 1)); // elements
            if (text[at] == '(') {
                groupStarts[depth++] = int16_t(before);
                continue;
            }
            const int digits = std::countr_zero(~(m.digit >> (at + 1)));
            int32_t count = ShortCount(text + at + 1, digits);
            if (digits > 2) {
                if (digits > 7) return false;
                count = CountOfDigits(text + at + 1, digits);
                if (count > MAX_COUNT) return true;
            }
            if (depth == 0) return true; // no group to close
            // A count of 0; an empty group, or one that holds empty groups alone.
            doubtful |= (count == 0) | (groupStarts[depth - 1] == before);
            if (!CloseGroup(multipliers, groupStarts[--depth], before, count)) return true;
        }
        const int read = readElements([&](int k) { return int(multipliers[k]); });
        if (read != 1) return read < 0;
    }
    sum = local;
    plain = !doubtful && depth == 0;
    verdict = QuickVerdict::Valid;
    return true;
}

// The pass by characters, for what the masks do not read: apart, so that the pass by masks,
// which nearly every formula takes, has no share in its frame and registers.
template <bool kClassic, typename Sum>
[[gnu::noinline]] QuickVerdict ReadByCharacters(std::string_view formula, const DataSet &set,
                                                bool translate, Sum &sum, bool &plain) {
    RememberedSearches &remembered = RememberedSymbols[kClassic ? 0 : set.slot][translate];
    // A NUL would end the text early, and a text too long has no room: the full engine tells.
    if (formula.size() > size_t(MAX_FORMULA_LENGTH) ||
        std::memchr(formula.data(), '\0', formula.size()) != nullptr)
        return QuickVerdict::Undecided;

    unsigned char text[MAX_FORMULA_LENGTH + kGuard];
    std::memcpy(text, formula.data(), formula.size());
    std::memset(text + formula.size(), 0, kGuard);

    // The elements in formula order, with their group multipliers and counts.
    int16_t elements[MAX_FORMULA_LENGTH], multipliers[MAX_FORMULA_LENGTH];
    int32_t counts[MAX_FORMULA_LENGTH];
    int16_t groupStarts[MAX_FORMULA_LENGTH];
    int entryCount = 0, depth = 0;
    bool doubtful = false;

    const unsigned char *p = text;
    for (;;) {
        const CharClass kind = kClass.of[*p];
        if (kind == CharClass::Symbol) {
            const RememberedMatch match =
                LookupSymbol(remembered, set, char(p[0]), char(p[1]), translate);
            if (!match.Found()) return QuickVerdict::Malformed;
            doubtful |= match.Translated();
            p += match.Length();
            const int32_t count = ReadCount(p);
            if (count > MAX_COUNT) return QuickVerdict::Malformed;
            doubtful |= count == 0;
            elements[entryCount] = int16_t(ElementOf<kClassic>(set, match, doubtful));
            multipliers[entryCount] = 1;
            counts[entryCount++] = count;
        } else if (kind == CharClass::Open) {
            groupStarts[depth++] = int16_t(entryCount);
            ++p;
        } else if (kind == CharClass::Close) {
            if (depth == 0) return QuickVerdict::Malformed; // no group to close
            const int32_t count = ReadCount(++p);
            if (count > MAX_COUNT) return QuickVerdict::Malformed;
            // A count of 0; an empty group, or one that holds empty groups alone.
            doubtful |= (count == 0) | (groupStarts[depth - 1] == entryCount);
            if (!CloseGroup(multipliers, groupStarts[--depth], entryCount, count))
                return QuickVerdict::Malformed;
        } else if (kind == CharClass::End) {
            break;
        } else if (kind == CharClass::Digit) {
            return QuickVerdict::Malformed; // counts nothing: not after a symbol or a ")"
        } else {
            return QuickVerdict::Undecided; // "^": an isotope, left to the full engine
        }
    }
    Sum local = sum;
    local.Start();
    for (int k = 0; k < entryCount; ++k) local.Add(elements[k], multipliers[k], counts[k]);
    sum = local;
    plain = !doubtful && depth == 0;
    return QuickVerdict::Valid;
}

// The formula read in one pass, its elements given to `sum` in formula order (sum.Start(),
// then sum.Add(element, multiplier, count) for each), with `plain` set when the verdict is
// Valid. By the masks where the text allows, by characters otherwise. The pass for the classic
// table, whose tables are known here (element index and symbol index are one, and the pass is
// the same code it was before there were other sets), or for another set.
template <bool kClassic, typename Sum>
QuickVerdict ReadFormulaInOnePass(std::string_view formula, const DataSet &given, bool translate,
                                  bool readAhead, Sum &sum, bool &plain) {
    // The classic table by its address, a constant: nothing of `given` is kept in the pass.
    const DataSet &set = kClassic ? kClassicData : given;
    if (formula.size() <= kMaskedLength) {
        const unsigned char *text = reinterpret_cast<const unsigned char *>(formula.data());
        unsigned char copy[64] = {};
        if (!readAhead) {
            std::memcpy(copy, formula.data(), formula.size());
            text = copy;
        }
        QuickVerdict verdict;
        if (ReadByMasks<kClassic>(text, formula.size(), set, sum, plain, verdict)) return verdict;
    }
    return ReadByCharacters<kClassic>(formula, set, translate, sum, plain);
}

// The mass of a formula, and each element's total when asked: the contributions in formula
// order, (mass x multiplier) x count, each product rounded. The totals by a template
// parameter, so that the mass alone does not test for them at each element.
template <bool kElementTotals> struct MassSum {
    const double *masses;
    QuickOutcome *outcome; // a pointer, so that a sum can be copied
    double grandTotal = 0.0;

    void Start() {
        grandTotal = 0.0;
        outcome->present[0] = outcome->present[1] = 0;
    }
    // Inline into the pass whatever link-time optimisation would choose: it runs per element.
    [[gnu::always_inline]] void Add(int element, int multiplier, int32_t count) {
        const double contribution = (masses[element] * multiplier) * count;
        if constexpr (kElementTotals) {
            uint64_t &word = outcome->present[element >> 6];
            const uint64_t bit = uint64_t(1) << (element & 63);
            double &total = outcome->elementTotals[element];
            total = contribution + ((word & bit) ? total : 0.0);
            word |= bit;
        }
        grandTotal = contribution + grandTotal;
    }
};

template <bool kClassic, bool kElementTotals>
QuickVerdict Evaluate(std::string_view formula, const DataSet &set, bool translate, bool exact,
                      bool readAhead, QuickOutcome &outcome) {
    MassSum<kElementTotals> sum{kClassic ? (exact ? ExactMassTable : AverageMassTable)
                                         : (exact ? set.exactMass : set.averageMass),
                                &outcome};
    const QuickVerdict verdict =
        ReadFormulaInOnePass<kClassic>(formula, set, translate, readAhead, sum, outcome.plain);
    outcome.grandTotal = sum.grandTotal;
    return verdict;
}

// Both sums side by side, each in formula order as MassSum makes it, and the atoms of each
// element.
struct FigureSum {
    const double *averageMass, *exactMass;
    QuickFigures *figures;
    double averageTotal = 0.0, exactTotal = 0.0;

    void Start() {
        averageTotal = exactTotal = 0.0;
        figures->present[0] = figures->present[1] = 0;
    }
    // Inline into the pass, as MassSum::Add.
    [[gnu::always_inline]] void Add(int e, int multiplier, int32_t count) {
        const double average = (averageMass[e] * multiplier) * count;
        const double exact = (exactMass[e] * multiplier) * count;
        const int64_t atoms = int64_t(multiplier) * count;
        uint64_t &word = figures->present[e >> 6];
        const uint64_t bit = uint64_t(1) << (e & 63);
        const bool seen = (word & bit) != 0;
        figures->averageTotals[e] = average + (seen ? figures->averageTotals[e] : 0.0);
        figures->exactTotals[e] = exact + (seen ? figures->exactTotals[e] : 0.0);
        figures->atoms[e] = atoms + (seen ? figures->atoms[e] : 0);
        word |= bit;
        averageTotal = average + averageTotal;
        exactTotal = exact + exactTotal;
    }
};

template <bool kClassic>
QuickVerdict Figures(std::string_view formula, const DataSet &set, bool translate, bool readAhead,
                     QuickFigures &figures) {
    FigureSum sum{kClassic ? AverageMassTable : set.averageMass,
                  kClassic ? ExactMassTable : set.exactMass, &figures};
    const QuickVerdict verdict =
        ReadFormulaInOnePass<kClassic>(formula, set, translate, readAhead, sum, figures.plain);
    figures.averageTotal = sum.averageTotal;
    figures.exactTotal = sum.exactTotal;
    return verdict;
}

} // namespace

QuickVerdict EvaluateQuick(std::string_view formula, const DataSet &set, bool translate, bool exact,
                           bool wantElementTotals, QuickOutcome &outcome, bool readAhead) {
    if (&set == &kClassicData)
        return wantElementTotals
                   ? Evaluate<true, true>(formula, set, translate, exact, readAhead, outcome)
                   : Evaluate<true, false>(formula, set, translate, exact, readAhead, outcome);
    return wantElementTotals
               ? Evaluate<false, true>(formula, set, translate, exact, readAhead, outcome)
               : Evaluate<false, false>(formula, set, translate, exact, readAhead, outcome);
}

QuickVerdict EvaluateQuickFigures(std::string_view formula, const DataSet &set, bool translate,
                                  QuickFigures &figures, bool readAhead) {
    return &set == &kClassicData ? Figures<true>(formula, set, translate, readAhead, figures)
                                 : Figures<false>(formula, set, translate, readAhead, figures);
}
