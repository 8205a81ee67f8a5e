// What the calculator made of a formula, with its reasons: why a formula is an error, which
// readings are accepted but doubtful, and the atoms it counted. Made by the window's own
// stages (ScanFormula and EvaluateFormula, with the place of every token), never by a second
// parser, so a reason always belongs to the answer the calculator gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_set.h"

// A fact about a formula, at a 1-based column counted in bytes within the formula: the first
// character of the token concerned.
struct Diagnostic {
    int column = 0;
    std::string message;
};

// Atoms of one element, or of one isotope of it, after every multiplier and count.
struct AtomCount {
    std::string symbol; // "C", or "^13C" for an isotope, as the formula language writes it
    int64_t atoms = 0;
    int16_t element = -1;   // element index: atomic number - 1
    int16_t massNumber = 0; // of the isotope; 0 for the element as it occurs in nature
};

struct Reading {
    bool ok = true;                   // false: the calculator answers "Error"
    Diagnostic error;                 // why, when not ok
    std::vector<Diagnostic> warnings; // readings accepted but doubtful, in column order
    // When ok: the atoms in Hill order (carbon, then hydrogen, then the other symbols
    // alphabetically; without carbon all alphabetically; an isotope right after its element,
    // counting as its element for the carbon rule), none with 0 atoms; and the same as a
    // formula the calculator reads back ("C6H12O6", "^13CH4"; counts of 1 unwritten).
    std::vector<AtomCount> counts;
    std::string hill;
    // How a valid formula was read, when that is worth telling though nothing is wrong with
    // it ("read as CuH10O9S" for a notation of the extended syntax); ReadFormula gives none.
    std::vector<Diagnostic> notes;
};

// Reads a formula as the calculator does with the given letter-case option (translate: the
// "Translate Lower to Upper Case" box). Any byte sequence is accepted: a NUL byte or more than
// MAX_FORMULA_LENGTH characters make an error, as for the calculator.
Reading ReadFormula(std::string_view formula, bool translate);

// The same with the symbols and isotopes of a data set (the call above reads with the classic
// table). With a set whose average mass of an element is no standard atomic weight (the 2021
// set's elements without one), each such element written without "^" adds a warning at its
// first symbol; a missing isotope's error names the mass numbers the set has.
Reading ReadFormula(std::string_view formula, bool translate, const DataSet &set);

// False when the formula certainly reads without an error or a warning; true when it may have
// one (then ReadFormula tells). Cheap: one look at each character, for callers that want
// diagnostics without paying for a full reading of every formula.
bool MayHaveDiagnostics(std::string_view formula, bool translate);
bool MayHaveDiagnostics(std::string_view formula, bool translate, const DataSet &set);
