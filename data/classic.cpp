// The calculator's own table (elements.h) behind the data-set interface.
#include "data/data_set.h"

namespace {

// Marks each of the ELEMENT_COUNT classic elements with the Table kind, built at compile time, so
// that the set's averageKind can point at a plain constant array.
struct ClassicKinds {
    AverageMassKind of[ELEMENT_COUNT];
    constexpr ClassicKinds() : of() {
        for (AverageMassKind &kind : of) kind = AverageMassKind::Table;
    }
};
constexpr ClassicKinds kClassicKinds;

} // namespace

// The fields follow DataSet's declared order. SymbolTable serves for both symbol fields because
// its first 103 entries are element symbols by element index. The two nulls mean the set has no
// compositions and FindIsotope searches its rows one by one.
const DataSet kClassicData = {
    "classic",
    "classic: the calculator's own table (103 elements, 290 isotopes; historical values)",
    0,
    ELEMENT_COUNT,
    SYMBOL_COUNT,
    SymbolTable,
    SymbolTable,
    AverageMassTable,
    ExactMassTable,
    kClassicKinds.of,
    ISOTOPE_COUNT,
    IsotopeTable.Id,
    IsotopeTable.Mass,
    nullptr,
    nullptr,
};
