// The engine for its callers outside the window: the batch calculator, the benchmarks and the
// fuzzers. Formula texts in; result texts, or the masses behind them, out. Every call is
// reentrant (its working storage is on the caller's stack) and needs no window.
//
// Which call to use:
//   CalculateResultText        the text the result field shows for one formula and one set of
//                              options. The fast way: one pass over the characters where the
//                              formula allows it, the full engine otherwise. Use it whenever
//                              the text is all that is wanted. CalculateResultTextWithPlain
//                              also tells whether a diagnosis would have nothing to say (for
//                              --explain, which passes such formulas by).
//   EvaluateBothMasses         the figures behind the texts: average and exact masses with
//                              every element's total, for output that gives them all (tsv,
//                              json). FormatResultText (FormatResultTextWith for another data
//                              set) turns each into a result text.
//   CalculateResultTextInFull  the same text as CalculateResultText, always through the stages
//                              the window calls (ScanFormula, EvaluateFormula,
//                              FormatResultText). Slower; it is there to hold the fast way
//                              against (tests, the calculation fuzzer).
//   EvaluateFigures            every figure at once, from one pass over the characters where
//                              the formula allows it: both masses, each element's totals and
//                              atoms, and whether a diagnosis would have nothing to say. For
//                              the forms that give every figure (tsv, csv, json); for the
//                              others, EvaluateBothMasses and ReadFormula.
//   IsReadableFormula          whether a text can be a formula at all; the calls above answer
//                              the error text for one that cannot.
//   ReadFormula (reading.h)    the reading with its reasons: error, warnings, atoms in Hill
//                              order (for diagnostics, and the input of the chemistry below).
//   CalculateMassSpectrum      for mass spectrometry: a formula's reading and masses with a data
//                              set, its ion (charge or adduct: m/z) and its isotope pattern, each
//                              with its error. Its parts, for callers that hold a reading
//                              already: MakeIon (ions.h), ComputeIsotopePattern
//                              (isotope_pattern.h).
// The stages themselves (scanner.h, evaluator.h, result_text.h, included here) are the
// window's way in and the stage benchmarks' subject.
//
// Data sets (data/data_set.h): kClassicData, the calculator's own table, is every call's
// default and the window's only one; kData2021 (CIAAW 2021 weights, NIST masses and isotopic
// compositions, elements 1 to 118) is chosen per call: CalculationOptions::data, or the calls
// that take a DataSet. FindDataSet("2021") finds a set by the name an option gives;
// DataSet::name and DataSet::edition say what it is. With the 2021 set the symbols after
// lawrencium (Rf to Og) are read as written only, case translation considers elements 1 to 103
// alone, every nuclide of the set is accepted after "^", and the same 16-bit and 254-character
// limits hold. A result's element totals are indexed by element (atomic number - 1), up to the
// set's elementCount; DataSet::elementSymbols names them.
#pragma once

#include <string_view>

#include "data/data_set.h"
#include "engine/evaluator.h"
#include "engine/formula.h"
#include "engine/ions.h"
#include "engine/isotope_pattern.h"
#include "engine/quick_evaluator.h"
#include "engine/reading.h"
#include "engine/result_text.h"
#include "engine/scanner.h"

// What a freshly started calculator has: molecular mass, no percent list, and symbols in the
// wrong letter case tolerated as a last resort.
struct CalculationOptions {
    bool translate = true; // symbols may match in the wrong letter case as a last resort
    bool exact = false;    // exact (monoisotopic) instead of average masses
    bool percent = false;  // the mass-percent list instead of the total
    const DataSet *data = &kClassicData; // where the symbols and masses come from
};

// True when the text can be a formula at all: at most MAX_FORMULA_LENGTH characters and no
// NUL inside (which would otherwise silently end it early).
bool IsReadableFormula(std::string_view formula);

// Writes the result text for formula into text (RESULT_TEXT_SIZE bytes) and returns its
// length. A text that is not readable gives the error text, loaded from `instance`.
int CalculateResultText(std::string_view formula, const CalculationOptions &options,
                        HINSTANCE instance, char *text);

// CalculateResultText, and whether the formula certainly has nothing for a diagnosis
// (ReadFormula) to tell: true only when the one pass read it as valid with every symbol as
// written, no count of 0, no group empty or left open, and every average mass a weight of the
// set's. `readAhead`: kQuickReadAhead bytes from formula.data() may be read (engine/
// quick_evaluator.h), whatever they hold past the formula.
int CalculateResultTextWithPlain(std::string_view formula, const CalculationOptions &options,
                                 HINSTANCE instance, char *text, bool &plain,
                                 bool readAhead = false);

// Every figure of a formula from one pass over its characters (the same doubles as
// EvaluateBothMasses, the atoms of ReadFormula's counts, `plain` as above): true when the pass
// read the formula as valid; false for an error, a formula with an isotope or a text that is
// not readable, for which EvaluateBothMasses and ReadFormula tell.
bool EvaluateFigures(std::string_view formula, bool translate, const DataSet &set,
                     QuickFigures &figures, bool readAhead = false);

// The same through the full engine always: ScanFormula, EvaluateFormula, FormatResultText.
int CalculateResultTextInFull(std::string_view formula, const CalculationOptions &options,
                              HINSTANCE instance, char *text);

// Both evaluations of a formula, with average and with exact masses, through the full engine.
// A text that is not readable gives Ok 0 in both. Without a set, the classic table's.
void EvaluateBothMasses(std::string_view formula, bool translate, MassOutcome &average,
                        MassOutcome &exact);
void EvaluateBothMasses(std::string_view formula, bool translate, const DataSet &set,
                        MassOutcome &average, MassOutcome &exact);

// What CalculateMassSpectrum is asked: the formula's data set and letter-case option, an ion (a
// charge, or an adduct; neither: the neutral molecule) and whether to compute the pattern.
struct MassSpectrumOptions {
    bool translate = true;
    const DataSet *data = &kClassicData; // a pattern needs isotopic compositions: kData2021
    IonRequest ion;
    bool pattern = false;
    PatternOptions patternOptions;
};

struct MassSpectrumResult {
    bool ok = false;  // true when none of the parts below has an error
    Diagnostic error; // the first error: the reading's, else the ion's, else the pattern's
    Reading reading;  // the formula read with the set: its error, warnings and atoms
    // The formula's average and exact masses with the set: the engine's totals, the same
    // doubles as EvaluateBothMasses gives.
    double averageMass = 0.0, exactMass = 0.0;
    Ion ion;                // when options.ion.Wanted() and the reading is ok
    IsotopePattern pattern; // when options.pattern and the reading (and ion) are ok: the
                            // ion's pattern as m/z, or the molecule's as masses
};

// A formula's reading, masses, ion and isotope pattern, as options ask. Any bytes are accepted
// (an unreadable text is the reading's error); every error is a message at its column.
MassSpectrumResult CalculateMassSpectrum(std::string_view formula,
                                         const MassSpectrumOptions &options);
