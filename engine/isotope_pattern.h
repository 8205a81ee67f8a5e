// The isotope pattern of a composition: the masses its molecules can have with the isotopes of
// each element in their natural abundances, as a mass spectrum shows them. Needs a data set
// with isotopic compositions (the 2021 set); an isotope written with "^" counts as that
// isotope alone, and so does an element without a natural composition (the isotope its exact
// mass is of).
#pragma once

#include <cstdint>
#include <vector>

#include "data/data_set.h"
#include "engine/reading.h"

struct PatternOptions {
    // Peaks are merged into groups, on the m/z axis in ascending order: a peak joins a group
    // while it lies at most `resolution` above the group's first peak. A group is one peak at
    // the intensity-weighted mean m/z with the summed intensity. In u (in m/z units for an ion).
    // (While the pattern is computed, the peaks within each bin of a tenth of the resolution
    // are merged already, which moves a group's border by that much at most, never its mean.)
    double resolution = 0.01;
    // Peaks below this percentage of the largest one are left out. (While the pattern is
    // computed, peaks below 1e-4 of the threshold, and below 1e-8 of the largest peak, are left
    // out already: the intensities are exact to about 1e-5 %.)
    double threshold = 0.01;
};

struct IsotopePeak {
    double mz;        // the mass of the molecule for charge 0, else the ion's m/z
    double intensity; // relative: the largest peak is 100
};

struct IsotopePattern {
    bool ok = false;
    Diagnostic error; // why there is no pattern; at column 1 (it concerns the whole formula)
    std::vector<IsotopePeak> peaks; // ascending m/z
    double mostAbundantMz = 0.0;    // m/z of the largest peak
    // Intensity-weighted mean m/z of the pattern, computed before peaks below the threshold were
    // left out, and the same computed from the data's average masses of the compositions; they
    // agree to 1e-6 (relative) in a correct computation: `consistent`.
    double averageMz = 0.0;
    double expectedAverageMz = 0.0;
    bool consistent = false;
};

// The largest number of peak pairs a pattern may combine (the work it may take: about a second
// at most; a protein of 150 kDa takes a few tens of milliseconds): beyond it, an error says the
// pattern is too large.
inline constexpr int64_t kMaxPatternWork = 200'000'000;

// The pattern of the atoms (a reading's counts, or an ion's atoms), as m/z for `charge`
// (0: masses of the neutral molecule) with MassToCharge. Errors: a set without isotopic
// compositions, a resolution or threshold out of range (resolution 0 or more, threshold 0 to
// 100), no atoms, a pattern too large to compute within kMaxPatternWork.
IsotopePattern ComputeIsotopePattern(const std::vector<AtomCount> &atoms, int charge,
                                     const DataSet &set, const PatternOptions &options = {});
