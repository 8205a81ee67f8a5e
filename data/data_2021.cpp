// The 2021 data set: CIAAW 2021 standard atomic weights, NIST atomic masses and isotopic
// compositions (data/2021/README.md), behind the data-set interface.
#include "data/data_set.h"
#include "data/tables_2021.h"

static_assert(kElementCount2021 == kMaxElementCount);

const DataSet kData2021 = {
    "2021",
    "2021: CIAAW 2021 standard atomic weights; NIST atomic masses and isotopic compositions "
    "(118 elements, 3352 nuclides)",
    1,
    kElementCount2021,
    kSymbolCount2021,
    kSymbols2021,
    kElementSymbols2021,
    kAverageMass2021,
    kExactMass2021,
    kAverageKind2021,
    kIsotopeCount2021,
    kIsotopeId2021,
    kIsotopeMass2021,
    kIsotopeAbundance2021,
    kFirstIsotopeRow2021,
};
