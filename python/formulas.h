// The engine's answers as the Python module gives them, without anything of Python: which text
// the engine evaluates for a syntax, the masses of one formula, the reasons of an error and the
// figures of a composition. The module's single calls and its vectorised one share these, so
// that mass() and masses() give the same doubles as quorvane-calc.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

// How a formula is read: the data set, the syntax and the letter-case option.
struct FormulaOptions {
    const DataSet *data = &kClassicData;
    bool extended = false; // the extended syntax (engine/extended_reader.h)
    bool translate = true; // symbols in the wrong letter case as a last resort (classic only)
};

// The text in the formula language that the engine evaluates: the formula itself, or its
// translation out of the extended syntax into `buffer` (FORMULA_BUFFER_SIZE bytes). False when
// the extended syntax cannot translate it (the formula is then an error).
bool ClassicText(std::string_view formula, const FormulaOptions &options, char *buffer,
                 std::string_view &classic);

// The letter-case option the classic text is evaluated with: a translation has its symbols in
// their exact case already.
bool EvaluationTranslates(const FormulaOptions &options);

// One of a formula's masses, average or exact: the one pass where it reads the formula, the
// full engine otherwise (the same doubles either way). False for an error.
bool FormulaMass(std::string_view formula, const FormulaOptions &options, bool exact, double &mass);

// The reading with its reasons: ReadFormula, or ReadExtended for the extended syntax (columns
// of the formula as given either way).
Reading ReadAs(std::string_view formula, const FormulaOptions &options);

// An error as the batch tool's tables write it: "COLUMN: MESSAGE".
std::string ErrorText(const Diagnostic &error);

// Why a formula that FormulaMass refused is an error: the reading's error (never empty).
Diagnostic ErrorOf(std::string_view formula, const FormulaOptions &options);

// One element's share of a formula.
struct ElementShare {
    const char *symbol;
    double mass, exactMass;       // the element's totals
    double percent, exactPercent; // of the formula's totals
};

// Everything composition() tells: the reading (counts in Hill order, the Hill formula,
// warnings and notes) and both evaluations, each element's totals in atomic-number order.
struct Composition {
    Reading reading;
    double mass = 0.0, exactMass = 0.0;
    std::vector<ElementShare> elements;
};

// False (with reading.error set) for a formula in error.
bool ComposeFormula(std::string_view formula, const FormulaOptions &options,
                    Composition &composition);

// An ion or the isotope pattern of a formula: CalculateMassSpectrum over the classic text.
// For the extended syntax a reading error is the extended reading's, at the formula's columns.
MassSpectrumResult FormulaSpectrum(std::string_view formula, const FormulaOptions &options,
                                   const IonRequest &ion, const PatternOptions *pattern);
