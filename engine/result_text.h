// The one line of text the result field shows for an evaluated formula.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/formula.h"
#include "engine/number_format.h"
#include "platform/kernel/types.h"

// One entry of the mass-percent list, "symbol percent ", with room for any double.
inline constexpr int kPercentEntrySize = kMaxNumberText + 8;
// Room for the longest mass-percent list (all 118 elements of the largest data set, each at
// most "Xx 100.00 ") and for formatting one more entry in place behind it.
inline constexpr int RESULT_TEXT_SIZE = kMaxElementCount * 10 + kPercentEntrySize;

// Writes into Text (RESULT_TEXT_SIZE bytes) and returns the length:
//   Ok 0          string IDS_ERROR of Instance's string table ("Error");
//   PercentFlag 1 "%s %.2f " for each element with a total above 0.0, in atomic-number order;
//   ExactFlag 1   GrandTotal with nine decimals;
//   otherwise     GrandTotal with two decimals.
int FormatResultText(const MassOutcome &Outcome, int16_t PercentFlag, int16_t ExactFlag,
                     HINSTANCE Instance, char *Text);

// The same for an outcome of EvaluateFormulaWith: the percent list names the set's elements.
int FormatResultTextWith(const DataSet &set, const MassOutcome &outcome, bool percent, bool exact,
                         HINSTANCE instance, char *text);

// The pieces of the result text, shared with the one-pass evaluation, which has totals of its
// own.

// The text of a formula in error, from the string table of `instance`.
int LoadErrorText(HINSTANCE instance, char *text);

// An element's symbol and the blank after it, as a percent entry begins ("H " or "Cu "), in
// the first bytes of four; the last holds the length.
struct SymbolLead {
    char text[4];
};

// The symbol alone, from its lead: four bytes written, the blank's place left for what
// follows. Returns the end.
inline char *WriteSymbol(char *out, const SymbolLead &lead) {
    std::memcpy(out, lead.text, 4);
    return out + lead.text[3] - 1;
}

// The leads of every set's elements, made at start-up from their symbols (no caller formats
// a result before main).
struct SymbolLeads {
    SymbolLead of[kDataSetCount][kMaxElementCount];
    SymbolLeads();
};
extern const SymbolLeads kSymbolLeads;

// The leads of the elements of `set`, by element index.
inline const SymbolLead *SymbolLeadsOf(const DataSet &set) {
    return kSymbolLeads.of[set.slot];
}

namespace result_text_detail {

// Two digits, a blank and a NUL in four bytes, as they end a percent entry.
struct PercentTail {
    char text[4];
};
constexpr std::array<PercentTail, 100> MakePercentTails() {
    std::array<PercentTail, 100> tails{};
    for (int i = 0; i < 100; ++i)
        tails[size_t(i)] = {{char('0' + i / 10), char('0' + i % 10), ' ', '\0'}};
    return tails;
}
inline constexpr std::array<PercentTail, 100> kPercentTails = MakePercentTails();

} // namespace result_text_detail

// Writes "symbol percent " and a NUL into entry for a percentage of 0.00 to 100.00 given as
// hundredths (at most 10000); returns the length. In whole four-byte pieces: the lead, the
// whole part and its point, the two decimals with the blank and the NUL, each overwriting the
// spare bytes of the one before.
inline int WritePercentEntry(char *entry, const SymbolLead &lead, uint32_t hundredths) {
    std::memcpy(entry, lead.text, 4);
    const int leadLength = lead.text[3];
    char *number = entry + leadLength;
    const uint32_t whole = hundredths / 100, fraction = hundredths % 100;
    const int wholeLength = number_format_detail::kWholePercentTexts.length[whole];
    std::memcpy(number, number_format_detail::kWholePercentTexts.text[whole], 4);
    std::memcpy(number + wholeLength, result_text_detail::kPercentTails[fraction].text, 4);
    return leadLength + wholeLength + 3;
}

// Whether a percentage lies from 0.001 to 100 (neither NaN nor negative), its hundredths
// given by PercentHundredths: the double's bits in one unsigned range.
inline bool IsQuickPercent(double percent) {
    constexpr uint64_t kLeast = std::bit_cast<uint64_t>(significand_detail::kTenTo[3]);
    constexpr uint64_t kMost = std::bit_cast<uint64_t>(100.0);
    return std::bit_cast<uint64_t>(percent) - kLeast <= kMost - kLeast;
}

// The same for any percentage.
inline int FormatPercentEntry(char *entry, const SymbolLead &lead, double percent) {
    if (IsQuickPercent(percent))
        return WritePercentEntry(entry, lead,
                                 uint32_t(number_format_detail::PercentHundredths(percent)));
    std::memcpy(entry, lead.text, 4);
    const int leadLength = lead.text[3];
    char *number = entry + leadLength;
    const int length = FormatFixedInFull(percent, 2, number);
    number[length] = ' ';
    number[length + 1] = '\0';
    return leadLength + length + 1;
}

// An element's share: the product with 100.0 rounded first, then the quotient.
inline double PercentOf(double total, double grandTotal) {
    return (total * 100.0) / grandTotal;
}

// Writes the entries of a percent list, listed[i] naming the element of percents[i], into
// text (RESULT_TEXT_SIZE bytes); returns the length. Inline in every caller (left to the
// compiler, it was not, and -p was 2% slower).
[[gnu::always_inline]] inline int
WritePercentEntries(const SymbolLead *listed, const double *percents, int count, char *text) {
    int length = 0, i = 0;
    text[0] = '\0';
    // Percentages of 0.001 to 100, nearly all: each entry at most "Xx 100.00 " (its last piece
    // written one byte further), and a list of them all fits, so no room is checked.
    static_assert(kMaxElementCount * 10 + 1 <= RESULT_TEXT_SIZE);
    for (; i < count && IsQuickPercent(percents[i]); ++i)
        length += WritePercentEntry(text + length, listed[i],
                                    uint32_t(number_format_detail::PercentHundredths(percents[i])));
    // Any others: formatted in place while a whole entry of any size still fits behind it.
    for (; i < count; ++i) {
        if (length + kPercentEntrySize > RESULT_TEXT_SIZE) break;
        length += FormatPercentEntry(text + length, listed[i], percents[i]);
    }
    return length;
}

// The mass-percent list: "symbol percent " for each element with a total above 0.0, in
// atomic-number order, leads[e] naming element e. `candidates(visit)` calls visit(e), in
// atomic-number order, for every element whose total may be above 0.0; the totals of the
// others are not read. Writes into text (RESULT_TEXT_SIZE bytes) and returns the length.
// Inline, and a template on that walk, so that each caller walks its totals its own fastest
// way: the one-pass evaluation the bits of the elements it met, a full outcome a gathering of
// its positive totals without branches. (Measured: out of line, quorvane-calc -p was about 2%
// slower; walking all 103 elements instead, --format=tsv was 3 to 10% slower.)
template <typename Candidates>
inline int FormatPercentList(const double *elementTotals, double grandTotal, Candidates candidates,
                             const SymbolLead *leads, char *text) {
    // All the divisions first, then the texts: independent of each other, the divisions
    // overlap instead of each text waiting for its own.
    SymbolLead listed[kMaxElementCount];
    double percents[kMaxElementCount];
    int count = 0;
    candidates([&](int e) {
        if (!(elementTotals[e] > 0.0)) return;
        listed[count] = leads[e];
        percents[count++] = PercentOf(elementTotals[e], grandTotal);
    });
    return WritePercentEntries(listed, percents, count, text);
}
