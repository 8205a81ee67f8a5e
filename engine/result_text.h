// The one line of text the result field shows for an evaluated formula.
#pragma once

#include <cstdint>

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

// Writes "symbol percent " and a NUL into entry (kPercentEntrySize bytes); returns the length.
// Inline: the percent list's loop is the batch calculator's hottest after the reading.
inline int FormatPercentEntry(char *entry, const char *symbol, double percent) {
    const int symbolLength = symbol[1] == '\0' ? 1 : 2;
    entry[0] = symbol[0];
    entry[1] = symbol[1];
    entry[symbolLength] = ' ';
    char *number = entry + symbolLength + 1;
    const int length = FormatFixed(percent, 2, number);
    number[length] = ' ';
    number[length + 1] = '\0';
    return symbolLength + length + 2;
}

// An element's share: the product with 100.0 rounded first, then the quotient.
inline double PercentOf(double total, double grandTotal) {
    return (total * 100.0) / grandTotal;
}

// The mass-percent list: "symbol percent " for each element with a total above 0.0, in
// atomic-number order, symbols[e] naming element e. `candidates(visit)` calls visit(e), in
// atomic-number order, for every element whose total may be above 0.0; the totals of the
// others are not read. Writes into text (RESULT_TEXT_SIZE bytes) and returns the length.
// Inline, and a template on that walk, so that each caller walks its totals its own fastest
// way: the one-pass evaluation the bits of the elements it met, a full outcome a gathering of
// its positive totals without branches. (Measured: out of line, quorvane-calc -p was about 2%
// slower; walking all 103 elements instead, --format=tsv was 3 to 10% slower.)
template <typename Candidates>
inline int FormatPercentList(const double *elementTotals, double grandTotal, Candidates candidates,
                             const char *const *symbols, char *text) {
    // All the divisions first, then the texts: independent of each other, the divisions
    // overlap instead of each text waiting for its own.
    int elements[kMaxElementCount], count = 0;
    double percents[kMaxElementCount];
    candidates([&](int e) {
        if (!(elementTotals[e] > 0.0)) return;
        elements[count] = e;
        percents[count++] = PercentOf(elementTotals[e], grandTotal);
    });
    int length = 0;
    text[0] = '\0';
    for (int i = 0; i < count; ++i) {
        // Formatted in place while a whole entry of any size still fits behind it. Every
        // percent is at most 100.00, so all 118 entries fit.
        if (length + kPercentEntrySize > RESULT_TEXT_SIZE) break;
        length += FormatPercentEntry(text + length, symbols[elements[i]], percents[i]);
    }
    return length;
}
