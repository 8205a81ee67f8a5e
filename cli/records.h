// The machine-readable forms of an answer: a row of tab- or comma-separated values, or one
// JSON object on a line. Every figure is given, whatever -e and -p say, with the reasons of an
// error and the readings the calculator accepted but doubts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/isotope_pattern.h"
#include "engine/reading.h"

enum class OutputFormat { Text, Tsv, Csv, Json };

// The first line of the tab-separated and comma-separated forms, newline included.
inline constexpr char kTsvHeader[] =
    "formula\tmass\texact_mass\tpercent\texact_percent\thill\terror\twarnings\n";
inline constexpr char kCsvHeader[] =
    "formula,mass,exact_mass,percent,exact_percent,hill,error,warnings\n";

// The columns for mass spectrometry that a form has beyond the ones above, when asked for:
// `mz` and `exact_mz` for an ion (after exact_percent), then `pattern` for the isotope pattern.
struct ExtraColumns {
    bool ion = false;
    bool pattern = false;
};

// The columns after the formula, each preceded by the separator, for the header of a table
// whose records are read (--field --header).
void AppendResultColumnNames(std::string &out, char separator, ExtraColumns extra = {});

// The first line of a table of formulas, newline included: kTsvHeader or kCsvHeader with the
// extra columns.
std::string TableHeader(char separator, ExtraColumns extra);

// One element's totals in an answer.
struct ElementFigures {
    const char *symbol;
    double average, exact;
};

// One symbol of the Hill formula with its atoms: "C", or "^13C" for an isotope.
struct HillCount {
    std::string_view symbol;
    int64_t atoms;
};

// What the writers need of one answer, however it was found.
struct Row {
    std::string_view formula; // as given, at most MAX_FORMULA_LENGTH bytes of it
    bool truncated = false;   // formula is the start of a longer text
    // The formula holds symbols, digits and parentheses alone: nothing in it to escape or quote.
    bool plainFormula = false;
    bool ok = false;
    // When ok: the result field's texts (molecular mass, exact mass, percent lists with
    // average and exact masses) and the figures behind them, elements in atomic-number order.
    std::string_view texts[4];
    double mass = 0.0, exactMass = 0.0;
    const ElementFigures *elements = nullptr;
    size_t elementCount = 0;
    std::string_view hill;
    const HillCount *counts = nullptr;
    size_t countCount = 0;
    // When not ok: why, at a column of the formula, or a fault of the record that held it
    // (recordFault, then error is null).
    const Diagnostic *error = nullptr;
    std::string_view recordFault;
    const Diagnostic *warnings = nullptr;
    size_t warningCount = 0;

    const char *data = "classic"; // the name of the data set the figures are of
    // Mass spectrometry: the columns the form has, and when ok the ion's charge and m/z (from
    // average and from exact masses) and the isotope pattern.
    ExtraColumns extra;
    int charge = 0;
    double mz = 0.0, exactMz = 0.0;
    const IsotopePattern *pattern = nullptr;
};

enum class TableStyle { Tsv, Csv };

// One row of a table, newline included: the formula field, or with `record` (not null) that
// record as it was read followed by `padding` empty fields; then the result columns.
void AppendTableRow(std::string &out, const Row &row, TableStyle style,
                    const std::string_view *record = nullptr, int padding = 0);

// One JSON object and a newline.
void AppendJsonLine(std::string &out, const Row &row);

// The peaks of an isotope pattern, `between` after each but the last: "MZ INTENSITY", m/z with
// six decimals and the intensity with two, as the text form's lines and the pattern column
// both give them.
void AppendPeaks(std::string &out, const IsotopePattern &pattern, std::string_view between);

// "COLUMN: MESSAGE", the form a table's error and warnings columns give a diagnostic in.
void AppendDiagnostic(std::string &out, const Diagnostic &diagnostic);
