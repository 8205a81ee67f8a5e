// The one line of text the result field shows for an evaluated formula.
#pragma once

#include "engine/formula.h"
#include "platform/kernel/types.h"

// Room for the longest mass-percent list: all 103 elements, each at most "Xx 100.00 ".
inline constexpr int RESULT_TEXT_SIZE = 1040;

// Writes into Text (RESULT_TEXT_SIZE bytes) and returns the length:
//   Ok 0          string IDS_ERROR of Instance's string table ("Error");
//   PercentFlag 1 "%s %.2f " for each element with a total above 0.0, in atomic-number order;
//   ExactFlag 1   GrandTotal with nine decimals;
//   otherwise     GrandTotal with two decimals.
int FormatResultText(const MassOutcome &Outcome, int16_t PercentFlag, int16_t ExactFlag,
                     HINSTANCE Instance, char *Text);
