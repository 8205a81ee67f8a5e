// The constant tables of the 2021 data set, made at build time by tools/datatables.py from the
// files in data/2021/ (the definitions are in the build folder's tables_2021.cpp).
#pragma once

#include <cstdint>

#include "data/data_set.h"

inline constexpr int kElementCount2021 = 118;
inline constexpr int kSymbolCount2021 = kElementCount2021 + kLateSymbolOffset;
inline constexpr int kIsotopeCount2021 = 3352;

extern const char *const kSymbols2021[kSymbolCount2021]; // scanner order (data_set.h)
extern const char *const kElementSymbols2021[kElementCount2021];
extern const double kAverageMass2021[kElementCount2021];
extern const AverageMassKind kAverageKind2021[kElementCount2021];
extern const double kExactMass2021[kElementCount2021];
extern const int16_t kFirstIsotopeRow2021[kElementCount2021 + 1];
extern const IsotopeId kIsotopeId2021[kIsotopeCount2021];
extern const double kIsotopeMass2021[kIsotopeCount2021];
extern const double kIsotopeAbundance2021[kIsotopeCount2021];
