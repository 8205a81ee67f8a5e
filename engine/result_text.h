// The one line of text the result field shows for an evaluated formula.
#pragma once

#include "engine/formula.h"
#include "engine/number_format.h"
#include "platform/kernel/types.h"

// One entry of the mass-percent list, "symbol percent ", with room for any double.
inline constexpr int PERCENT_ENTRY_SIZE = MAX_NUMBER_TEXT + 8;
// Room for the longest mass-percent list (all 103 elements, each at most "Xx 100.00 ") and
// for formatting one more entry in place behind it.
inline constexpr int RESULT_TEXT_SIZE = ELEMENT_COUNT * 10 + PERCENT_ENTRY_SIZE;

// Writes into Text (RESULT_TEXT_SIZE bytes) and returns the length:
//   Ok 0          string IDS_ERROR of Instance's string table ("Error");
//   PercentFlag 1 "%s %.2f " for each element with a total above 0.0, in atomic-number order;
//   ExactFlag 1   GrandTotal with nine decimals;
//   otherwise     GrandTotal with two decimals.
int FormatResultText(const MassOutcome &Outcome, int16_t PercentFlag, int16_t ExactFlag,
                     HINSTANCE Instance, char *Text);

// The pieces of the result text, for callers that build it from totals of their own.
// An element's share: the product with 100.0 rounded first, then the quotient.
inline double PercentOf(double Total, double GrandTotal) {
    return (Total * 100.0) / GrandTotal;
}
// Writes "symbol percent " and a NUL into Entry (PERCENT_ENTRY_SIZE bytes); returns the length.
int FormatPercentEntry(char *Entry, int Element, double Percent);
// The text of a formula in error, from the string table of Instance.
int LoadErrorText(HINSTANCE Instance, char *Text);
