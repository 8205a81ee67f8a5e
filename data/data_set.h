// Data sets: the element and isotope data a calculation takes its masses from, chosen for each
// calculation (never a global switch). Each set is one constant DataSet: the same small table
// interface whatever its source. The classic set is the calculator's own table (elements.h);
// the window uses it alone, and it is every caller's default.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/elements.h"

// The most elements any set has: 1 to 118 (oganesson).
inline constexpr int kMaxElementCount = 118;

// Symbol indices, the scanner's order: SymbolTable's 115 (elements 1 to 103, "(", ")", the ten
// digits), then the elements after lawrencium, in atomic-number order. A scanner token of an
// element is its symbol index, so the tokens of the classic table keep their values.
inline constexpr int kLateSymbolOffset = SYMBOL_COUNT - ELEMENT_COUNT; // 12
inline constexpr int kMaxSymbolCount = kMaxElementCount + kLateSymbolOffset;

// The element index (atomic number - 1) of a symbol index (-1 for a parenthesis or a digit),
// and back.
constexpr int ElementOfSymbol(int symbol) {
    return symbol < ELEMENT_COUNT   ? symbol
           : symbol >= SYMBOL_COUNT ? symbol - kLateSymbolOffset
                                    : -1;
}
constexpr int SymbolOfElement(int element) {
    return element < ELEMENT_COUNT ? element : element + kLateSymbolOffset;
}

// What an element's average mass is.
enum class AverageMassKind : uint8_t {
    Table,             // the classic table's value
    StandardWeight,    // a CIAAW standard atomic weight
    ConventionalValue, // the CIAAW conventional value of a standard atomic weight interval
    MassNumber,        // no standard atomic weight: the mass number of the longest-lived isotope
};

struct DataSet {
    const char *name;    // as a caller names it: "classic", "2021"
    const char *edition; // one line on what the data are and where they come from
    int slot;            // its place in kDataSets (the engine keeps a symbol cache per slot)
    int elementCount;    // elements 1 to elementCount
    int symbolCount;     // SYMBOL_COUNT plus the elements after lawrencium
    // Symbols the scanner matches, by symbol index. Only the first SYMBOL_COUNT ever match
    // ignoring letter case; the elements after lawrencium match only as written.
    const char *const *symbols;
    const char *const *elementSymbols; // by element index
    const double *averageMass;         // by element index
    const double *exactMass;           // by element index
    const AverageMassKind *averageKind;
    // Isotopes by row: IsotopeId (Z x 1000 + mass number), mass (u), and abundance as a mole
    // fraction (0 for a nuclide with none).
    int isotopeCount;
    const IsotopeId *isotopeId;
    const double *isotopeMass;
    const double *isotopeAbundance; // null: no isotopic compositions (the classic table)
    // The rows of element e are firstIsotopeRow[e] to firstIsotopeRow[e + 1] - 1, in order of
    // mass number without gaps; null: rows in no order, searched one by one (the classic table).
    const int16_t *firstIsotopeRow;

    // The row of the isotope of element `element` (an element index) with `massNumber`, or -1.
    int FindIsotope(int element, int massNumber) const;
    bool HasCompositions() const { return isotopeAbundance != nullptr; }
};

extern const DataSet kClassicData; // the calculator's own table: 103 elements, 290 isotopes
extern const DataSet kData2021;    // CIAAW 2021 weights, NIST masses and compositions: 118

inline constexpr int kDataSetCount = 2;
extern const DataSet *const kDataSets[kDataSetCount]; // by slot: classic first

// The set of that name, or null.
const DataSet *FindDataSet(std::string_view name);
