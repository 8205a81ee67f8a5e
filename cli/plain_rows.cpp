// The rows of formulas that one pass read whole with nothing to tell, nearly every row of a
// table or JSON batch: every figure from the pass (figures_), written straight where the
// answers are kept, with no reading, no Row and no copy. They are byte for byte the rows that
// AppendTableRow and AppendJsonLine make of the full reading (records.cpp).

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "cli/answers.h"
#include "cli/element_texts.h"

namespace {

// The elements of a data set in the alphabetical order of their symbols, and each one's place
// in that order.
struct Alphabet {
    int16_t element[kMaxElementCount]; // by place
    int16_t place[kMaxElementCount];   // by element
    explicit Alphabet(const DataSet &set) {
        const int count = set.elementCount;
        for (int e = 0; e < count; ++e) element[e] = int16_t(e);
        std::sort(element, element + count, [&set](int a, int b) {
            return std::strcmp(set.elementSymbols[a], set.elementSymbols[b]) < 0;
        });
        for (int i = 0; i < count; ++i) place[element[i]] = int16_t(i);
    }
};
const Alphabet &AlphabetOf(const DataSet &set) {
    static const Alphabet classic(*kDataSets[0]), other(*kDataSets[1]);
    static_assert(kDataSetCount == 2);
    return set.slot == 0 ? classic : other;
}

constexpr int kCarbon = 5, kHydrogen = 0;

// A count below 1000 as text, each with its length: as the Hill formula writes it after its
// symbol (nothing for 1), and as JSON writes it.
struct CountText {
    char text[3];
    uint8_t length;
};
constexpr std::array<CountText, 1000> MakeCountTexts(bool hill) {
    std::array<CountText, 1000> texts{};
    for (int n = hill ? 2 : 0; n < 1000; ++n) {
        int length = 0;
        if (n >= 100) texts[size_t(n)].text[length++] = char('0' + n / 100);
        if (n >= 10) texts[size_t(n)].text[length++] = char('0' + n / 10 % 10);
        texts[size_t(n)].text[length++] = char('0' + n % 10);
        texts[size_t(n)].length = uint8_t(length);
    }
    return texts;
}
constexpr std::array<CountText, 1000> kHillCounts = MakeCountTexts(true);
constexpr std::array<CountText, 1000> kCounts = MakeCountTexts(false);

// Writes a count, as one of the tables above has it when it can.
inline char *WriteCount(char *out, int64_t atoms, const std::array<CountText, 1000> &texts) {
    if (atoms >= 0 && atoms < int64_t(texts.size())) { // nearly always
        std::memcpy(out, texts[size_t(atoms)].text, 3);
        return out + texts[size_t(atoms)].length;
    }
    return std::to_chars(out, out + 20, atoms).ptr;
}

char *WriteText(char *out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The most bytes a plain row takes besides its formula or record: two masses, two percent
// lists, the Hill formula and, in JSON, each element's two totals and its count with their
// names and the punctuation. Generous: it is only a reservation.
constexpr size_t kPlainRowRoom = 2 * kMaxNumberText + 2 * RESULT_TEXT_SIZE +
                                 size_t(kMaxElementCount) * (24 + ElementTexts::kMostWritten + 32) +
                                 512;

// A percent list's entries, out of line here: a row holds two lists, and with both inline
// the rows were 3% slower.
[[gnu::noinline]] int WriteListEntries(const SymbolLead *listed, const double *percents, int count,
                                       char *text) {
    return WritePercentEntries(listed, percents, count, text);
}

// A thread's element texts, made when its first JSON row needs them.
ElementTexts &ThreadElementTexts() {
    thread_local ElementTexts texts;
    return texts;
}

// The elements with atoms in the order of the Hill formula: with carbon, carbon and hydrogen
// first; the rest in the alphabetical order of their symbols, from `alphabetical`, the bits of
// the elements with atoms at their places in that order (cleared as they are taken). Returns
// how many.
int HillOrder(const QuickFigures &f, const Alphabet &alphabet, uint64_t (&alphabetical)[2],
              int *order) {
    int count = 0;
    const auto take = [&](int e) {
        const int place = alphabet.place[e];
        const uint64_t bit = uint64_t(1) << (place & 63);
        if ((alphabetical[place >> 6] & bit) == 0) return;
        alphabetical[place >> 6] &= ~bit;
        order[count++] = e;
    };
    if (f.atoms[kCarbon] != 0 && ((f.present[0] >> kCarbon) & 1) != 0) {
        take(kCarbon);
        take(kHydrogen);
    }
    for (int word = 0; word < 2; ++word)
        for (uint64_t bits = alphabetical[word]; bits != 0; bits &= bits - 1)
            order[count++] = alphabet.element[word * 64 + std::countr_zero(bits)];
    return count;
}

} // namespace

void Answers::WritePlainRow(std::string_view formula, const std::string_view *record, int padding) {
    const QuickFigures &f = figures_;
    const DataSet &set = *settings_.options.data;
    const bool json = settings_.format == OutputFormat::Json;
    const char separator = settings_.format == OutputFormat::Tsv ? '\t' : ',';
    const size_t first = record != nullptr ? record->size() + size_t(padding) : formula.size();
    Reserve(first + kPlainRowRoom);
    char *out = text_.get() + size_;

    // One walk of the elements, before anything is written: both percent lists' divisions,
    // the Hill formula's alphabetical order, and in JSON each element's kept text asked for,
    // to arrive while the rest is written.
    ElementTexts *elementTexts = json ? &ThreadElementTexts() : nullptr;
    const SymbolLead *leads = SymbolLeadsOf(set);
    const Alphabet &alphabet = AlphabetOf(set);
    uint64_t alphabetical[2] = {0, 0};
    SymbolLead averageListed[kMaxElementCount], exactListed[kMaxElementCount];
    double averagePercents[kMaxElementCount], exactPercents[kMaxElementCount];
    int averageCount = 0, exactCount = 0;
    const auto gather = [&](int e) {
        if (f.averageTotals[e] > 0.0) {
            averageListed[averageCount] = leads[e];
            averagePercents[averageCount++] = PercentOf(f.averageTotals[e], f.averageTotal);
        }
        if (f.exactTotals[e] > 0.0) {
            exactListed[exactCount] = leads[e];
            exactPercents[exactCount++] = PercentOf(f.exactTotals[e], f.exactTotal);
        }
        const int place = alphabet.place[e];
        if (f.atoms[e] != 0) alphabetical[place >> 6] |= uint64_t(1) << (place & 63);
    };
    if (json)
        ForEachPresent(f.present, [&](int e) {
            elementTexts->Prefetch(e, f.averageTotals[e], f.exactTotals[e]);
            gather(e);
        });
    else
        ForEachPresent(f.present, gather);

    // The formula (symbols, digits and parentheses: nothing to quote or escape), or the record.
    if (json) {
        out = WriteText(out, "{\"formula\":\"");
        out = WriteText(out, formula);
        out = WriteText(out, jsonAfterFormula_);
        out += FormatShortest(f.averageTotal, out);
        out = WriteText(out, ",\"exactMass\":");
        out += FormatShortest(f.exactTotal, out);
        out = WriteText(out, ",\"massText\":\"");
    } else if (record != nullptr) {
        out = WriteText(out, *record);
        std::memset(out, separator, size_t(padding));
        out += padding;
        *out++ = separator;
    } else {
        out = WriteText(out, formula);
        *out++ = separator;
    }

    // The four result texts, as the calculator gives them, each after its name in JSON or a
    // separator in a table.
    const auto next = [&](std::string_view name) {
        if (json) return WriteText(out, name);
        *out = separator;
        return out + 1;
    };
    out += FormatFixed(f.averageTotal, 2, out);
    out = next("\",\"exactMassText\":\"");
    out += FormatFixed(f.exactTotal, 9, out);
    out = next("\",\"percentText\":\"");
    out += WriteListEntries(averageListed, averagePercents, averageCount, out);
    out = next("\",\"exactPercentText\":\"");
    out += WriteListEntries(exactListed, exactPercents, exactCount, out);

    if (json) {
        // Each element with a mass, in atomic-number order: its two totals.
        out = WriteText(out, "\",\"elements\":{");
        char *const elementsStart = out;
        ForEachPresent(f.present, [&](int e) {
            if (!(f.averageTotals[e] > 0.0)) return;
            if (out != elementsStart) *out++ = ',';
            out = elementTexts->Write(out, leads[e], e, f.averageTotals[e], f.exactTotals[e]);
        });
        out = WriteText(out, "},\"hill\":\"");
    } else {
        *out++ = separator;
    }

    int order[kMaxElementCount];
    const int count = HillOrder(f, alphabet, alphabetical, order);
    for (int i = 0; i < count; ++i) {
        out = WriteSymbol(out, leads[order[i]]);
        out = WriteCount(out, f.atoms[order[i]], kHillCounts);
    }

    if (json) {
        out = WriteText(out, "\",\"counts\":{");
        for (int i = 0; i < count; ++i) {
            if (i > 0) *out++ = ',';
            *out++ = '"';
            out = WriteSymbol(out, leads[order[i]]);
            *out++ = '"';
            *out++ = ':';
            out = WriteCount(out, f.atoms[order[i]], kCounts);
        }
        out = WriteText(out, "}}\n");
    } else {
        // No error, no warnings.
        *out++ = separator;
        *out++ = separator;
        *out++ = '\n';
    }
    size_ = size_t(out - text_.get());
}
