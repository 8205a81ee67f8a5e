// The element and isotope tables: constant data, read by index, never written.
#pragma once

#include <cstdint>

// Atomic number minus one: 0 hydrogen, 5 carbon, 102 lawrencium.
using ElementIndex = int16_t;
// Atomic number x 1000 + mass number: 6013 is carbon-13. Needs 32 bits (uranium is 92xxx).
using IsotopeId = int32_t;

inline constexpr int ELEMENT_COUNT = 103;
inline constexpr int SYMBOL_COUNT = 115; // elements, "(", ")", "0".."9"
inline constexpr int ISOTOPE_COUNT = 290;

// 0..102 element symbols, 103 "(", 104 ")", 105 + d the digit d.
extern const char *const SymbolTable[SYMBOL_COUNT];
extern const double AverageMassTable[ELEMENT_COUNT];
extern const double ExactMassTable[ELEMENT_COUNT];

// Two parallel arrays indexed by row. There is no index by id: lookups search the rows in order.
struct IsotopeRows {
    double Mass[ISOTOPE_COUNT];
    IsotopeId Id[ISOTOPE_COUNT];
};
extern const IsotopeRows IsotopeTable;
