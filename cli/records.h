// The machine-readable forms of an answer: one row of tab-separated values, or one JSON object
// on a line. Every figure is given, whatever -e and -p say.
#pragma once

#include <string>
#include <string_view>

#include "engine/formula.h"
#include "platform/kernel/types.h"

enum class OutputFormat { Text, Tsv, Json };

// The first line of the tab-separated form, newline included.
inline constexpr char kTsvHeader[] = "formula\tmass\texact_mass\tpercent\texact_percent\n";

// One formula and both its evaluations. `formula` is null for a line too long to keep.
struct Record {
    const std::string_view *formula;
    const MassOutcome &average;
    const MassOutcome &exact;
};

// Each appends one line, newline included. Texts are exactly those of the result field.
void AppendTsvRow(std::string &out, const Record &record, HINSTANCE instance);
void AppendJsonLine(std::string &out, const Record &record, HINSTANCE instance);
