// The extended syntax: the notations chemists write beyond the formula language (hydrates and
// adducts, coefficients, square and curly brackets, D and T, Unicode subscript and superscript
// digits, isotopes in brackets, group abbreviations), read by translating the text into the
// formula language. The translation spells each notation out (`CuSO4·5H2O` becomes
// `CuSO4(H2O)5`), so the one evaluator reads both syntaxes and a hydrate weighs exactly what
// its spelled-out formula weighs. docs/extended-syntax.md has the grammar.
//
// Which call to use:
//   ReadExtended                 the reading with its reasons (error, warnings, notes, Hill
//                                formula), as ReadFormula gives them for the formula language.
//   CalculateExtendedResultText  the result text alone, for batches: no allocation for a
//                                formula it reads.
//   WriteClassicFormula          the translated text alone, for callers that evaluate it
//                                themselves (EvaluateBothMasses with translate false).
//   TranslateExtended            the translation with the place each byte came from.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/reading.h"

struct ExtendedTranslation {
    bool ok = true;
    Diagnostic error; // when not ok: what breaks the grammar, at its column in the text
    // When ok: the same formula in the formula language, at most MAX_FORMULA_LENGTH
    // characters, to be read with case translation off; and for each of its bytes the 1-based
    // column (in bytes) of the text it came from. Equal to the text when it uses no notation.
    std::string classic;
    std::vector<int> columnOf;
    // The notations the text used, each once, in this order: "separator",
    // "coefficient", "brackets", "D or T", "subscript count", "superscript mass number",
    // "isotope in brackets", "abbreviation".
    std::vector<std::string> notations;
};

// Translates any bytes (UTF-8 expected): the grammar is checked here, symbols against the
// elements 1 to 118; whether the data has an element or isotope, and the limits of counts,
// are left to the evaluation of the classic text.
ExtendedTranslation TranslateExtended(std::string_view text);

// The classic text alone, NUL-terminated, into `classic` (FORMULA_BUFFER_SIZE bytes); its
// length, or -1 when the text is not in the extended syntax (or too long once translated).
int WriteClassicFormula(std::string_view text, char *classic);

// Reads a formula of the extended syntax: the translation read by ReadFormula without case
// translation, with every column taken back to the text. When the text used a notation, a
// note "read as <Hill formula>" at column 1 and, where the formula language (with the
// caller's `translate` option) reads the same text otherwise, a warning saying how: "classic
// syntax gives Error: <its reason>" at the column of that error, or "classic syntax reads the
// formula as <Hill formula>" at the first notation.
Reading ReadExtended(std::string_view text, bool translate);

// The same with another reader of the formula language in place of ReadFormula, such as one
// that takes its symbols and masses from another data set. It is called with the classic text
// (translate false) and, for the warning, with the text itself (the caller's translate).
using ClassicReader = std::function<Reading(std::string_view formula, bool translate)>;
Reading ReadExtended(std::string_view text, bool translate, const ClassicReader &read);

// With the symbols, isotopes and masses of a data set (ReadFormula with that set): D and T are
// its ^2H and ^3H, and an isotope in any notation is one the set has.
Reading ReadExtended(std::string_view text, bool translate, const DataSet &set);

// The result text of a formula of the extended syntax with options.data (options.translate
// is not used: letter case always counts), into text (RESULT_TEXT_SIZE bytes); its length.
// Whatever the extended syntax does not read gives the error text, loaded from `instance`.
int CalculateExtendedResultText(std::string_view formula, const CalculationOptions &options,
                                HINSTANCE instance, char *text);
