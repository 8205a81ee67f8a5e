/*
 * Finds an isotope's row within a data set, and finds a data set by its name. FindIsotope picks
 * its path by firstIsotopeRow: with none, it scans the rows for the matching IsotopeId; with one,
 * it computes the row from the element's run of rows.
 */
#include "data/data_set.h"

int DataSet::FindIsotope(int element, int massNumber) const {
    if (element < 0 || element >= elementCount) return -1;
    if (firstIsotopeRow == nullptr) {
        // Element index 5 with massNumber 13 gives 6013, carbon-13.
        const IsotopeId id = (element + 1) * 1000 + massNumber;
        for (int row = 0; row < isotopeCount; ++row)
            if (isotopeId[row] == id) return row;
        return -1;
    }
    const int first = firstIsotopeRow[element], end = firstIsotopeRow[element + 1];
    // Rows run by mass number without gaps, so the offset from the first row's mass number is the
    // row. If the first row has mass 12, massNumber 14 gives first + 2. A mass below 12, or one
    // past the run, gives -1.
    const int row = first + (massNumber - isotopeId[first] % 1000);
    return row >= first && row < end ? row : -1;
}

const DataSet *const kDataSets[kDataSetCount] = {&kClassicData, &kData2021};

const DataSet *FindDataSet(std::string_view name) {
    for (const DataSet *set : kDataSets)
        if (name == set->name) return set;
    return nullptr;
}
