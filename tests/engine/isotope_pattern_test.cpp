// Isotope patterns: C100, Cl2, Br2 and CH2Cl2 against the binomial and multinomial
// expectation reckoned here from the data files (every combination of isotopes enumerated,
// then merged and pruned by the documented rule); the self-check on a random corpus; isotopes,
// elements without a composition, charges; the errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/engine.h"
#include "tests/engine/data_files.h"

namespace {

constexpr double kElectron = 5.48579909065e-4;

struct Line {
    double mz, intensity;
};

IsotopePattern PatternOf(const std::string &formula, PatternOptions patternOptions = {},
                         IonRequest ion = {}) {
    MassSpectrumOptions options;
    options.data = &kData2021;
    options.pattern = true;
    options.patternOptions = patternOptions;
    options.ion = ion;
    const MassSpectrumResult result = CalculateMassSpectrum(formula, options);
    EXPECT_TRUE(result.ok) << formula << ": " << result.error.message;
    return result.pattern;
}

// Every way of choosing an isotope for each atom, one atom after another (multinomial by
// enumeration), then the documented rule: ascending, a group takes the peaks at most
// `resolution` above its first, at the weighted mean; largest 100; below `threshold` left out.
std::vector<Line> Expected(const Atoms &atoms, double resolution, double threshold,
                           int charge = 0) {
    std::vector<Line> peaks = {{0.0, 1.0}};
    for (const auto &[symbol, count] : atoms) {
        for (int n = 0; n < count; ++n) {
            std::vector<Line> next;
            for (const Line &p : peaks)
                for (const FileIsotope &i : TheDataFiles().Natural(symbol))
                    next.push_back({p.mz + i.mass, p.intensity * i.abundance});
            // The same masses in any order are one peak (keeps the enumeration small).
            std::sort(next.begin(), next.end(),
                      [](const Line &a, const Line &b) { return a.mz < b.mz; });
            peaks.clear();
            for (const Line &p : next) {
                if (!peaks.empty() && std::fabs(p.mz - peaks.back().mz) < 1e-9)
                    peaks.back().intensity += p.intensity;
                else
                    peaks.push_back(p);
            }
        }
    }
    for (Line &p : peaks) {
        if (charge != 0) p.mz = (p.mz - charge * kElectron) / std::abs(charge);
    }
    std::vector<Line> merged;
    for (size_t i = 0; i < peaks.size();) {
        const double first = peaks[i].mz;
        double weighted = 0.0, total = 0.0;
        for (; i < peaks.size() && peaks[i].mz - first <= resolution; ++i) {
            weighted += peaks[i].mz * peaks[i].intensity;
            total += peaks[i].intensity;
        }
        merged.push_back({weighted / total, total});
    }
    double largest = 0.0;
    for (const Line &p : merged) largest = std::max(largest, p.intensity);
    std::vector<Line> out;
    for (const Line &p : merged)
        if (p.intensity / largest * 100.0 >= threshold)
            out.push_back({p.mz, p.intensity / largest * 100.0});
    return out;
}

void ExpectSame(const IsotopePattern &pattern, const std::vector<Line> &expected,
                const std::string &what) {
    ASSERT_EQ(pattern.peaks.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(pattern.peaks[i].mz, expected[i].mz, 1e-9) << what << " peak " << i;
        EXPECT_NEAR(pattern.peaks[i].intensity, expected[i].intensity, 1e-5)
            << what << " peak " << i;
    }
    EXPECT_TRUE(pattern.consistent) << what;
}

TEST(IsotopePattern, SmallMoleculesAgainstTheirEnumeration) {
    struct Case {
        const char *formula;
        Atoms atoms;
    };
    const Case cases[] = {
        {"Cl2", {{"Cl", 2}}},
        {"Br2", {{"Br", 2}}},
        {"CH2Cl2", {{"C", 1}, {"H", 2}, {"Cl", 2}}},
        {"C2H5Br", {{"C", 2}, {"H", 5}, {"Br", 1}}},
        {"SnCl2", {{"Sn", 1}, {"Cl", 2}}},
    };
    // The default, a resolution fine enough to part the M+2 peaks of CH2Cl2 (37Cl against
    // 13C with 2H), and one that makes nominal masses of everything.
    const PatternOptions options[] = {{0.01, 0.01}, {0.001, 0.0}, {0.5, 1.0}};
    for (const Case &c : cases) {
        for (const PatternOptions &o : options) {
            const std::string what = std::string(c.formula) + " at " + std::to_string(o.resolution);
            ExpectSame(PatternOf(c.formula, o), Expected(c.atoms, o.resolution, o.threshold), what);
        }
    }
}

// C100: the binomial distribution of carbon-13, k = 0 to 100, written out.
TEST(IsotopePattern, C100IsBinomial) {
    const std::vector<FileIsotope> carbon = TheDataFiles().Natural("C");
    ASSERT_EQ(carbon.size(), 2u);
    const double p = carbon[1].abundance, q = carbon[0].abundance;
    std::vector<Line> binomial;
    double largest = 0.0;
    for (int k = 0; k <= 100; ++k) {
        const double probability =
            std::exp(std::lgamma(101.0) - std::lgamma(k + 1.0) - std::lgamma(101.0 - k) +
                     k * std::log(p) + (100 - k) * std::log(q));
        binomial.push_back({(100 - k) * carbon[0].mass + k * carbon[1].mass, probability});
        largest = std::max(largest, probability);
    }
    std::vector<Line> expected;
    for (const Line &line : binomial)
        if (line.intensity / largest * 100.0 >= 0.01)
            expected.push_back({line.mz, line.intensity / largest * 100.0});
    const IsotopePattern pattern = PatternOf("C100");
    ExpectSame(pattern, expected, "C100");
    ASSERT_EQ(expected.size(), 8u); // 1200 to 1207
    // The binomial's largest term: one carbon-13 (100 p / q = 1.08...).
    EXPECT_NEAR(pattern.mostAbundantMz, 99 * carbon[0].mass + carbon[1].mass, 1e-9);
    // The tail far below the threshold is left out as the pattern is made: its average moves
    // by far less than the self-check allows.
    EXPECT_NEAR(pattern.averageMz, 100 * (q * carbon[0].mass + p * carbon[1].mass), 1e-5);
}

// Charged: the same peaks as m/z, merged on the m/z axis.
TEST(IsotopePattern, IonsAsMassToCharge) {
    IonRequest doubly;
    doubly.charge = 2;
    ExpectSame(PatternOf("CH2Cl2", {}, doubly),
               Expected({{"C", 1}, {"H", 2}, {"Cl", 2}}, 0.01, 0.01, 2), "CH2Cl2 2+");
    IonRequest chloride;
    chloride.adduct = FindAdduct("M+Cl");
    ExpectSame(PatternOf("CH2Cl2", {}, chloride),
               Expected({{"C", 1}, {"H", 2}, {"Cl", 3}}, 0.01, 0.01, -1), "CH2Cl2 + Cl-");
}

// An isotope written with "^" counts as itself; an element without a natural composition as
// the isotope of its exact mass.
TEST(IsotopePattern, FixedIsotopesAndElementsWithoutAComposition) {
    const IsotopePattern labelled = PatternOf("^13CCl2");
    const std::vector<Line> chlorine = Expected({{"Cl", 2}}, 0.01, 0.01);
    ASSERT_EQ(labelled.peaks.size(), chlorine.size());
    for (size_t i = 0; i < chlorine.size(); ++i) {
        EXPECT_NEAR(labelled.peaks[i].mz, chlorine[i].mz + TheDataFiles().NuclideMass("C", 13),
                    1e-9);
        EXPECT_NEAR(labelled.peaks[i].intensity, chlorine[i].intensity, 1e-5);
    }
    const IsotopePattern technetium = PatternOf("Tc");
    ASSERT_EQ(technetium.peaks.size(), 1u);
    EXPECT_EQ(technetium.peaks[0].mz, TheDataFiles().NuclideMass("Tc", 97));
    EXPECT_EQ(technetium.peaks[0].intensity, 100.0);
    EXPECT_TRUE(technetium.consistent);
    const IsotopePattern fluoride = PatternOf("NaF");
    ASSERT_EQ(fluoride.peaks.size(), 1u);
    EXPECT_NEAR(fluoride.peaks[0].mz, MonoisotopicMassOf({{"Na", 1}, {"F", 1}}), 1e-12);
}

// Random formulas as chemists write them: carbon, hydrogen, nitrogen and oxygen by the
// hundred, some sulfur, and a few atoms of elements with many isotopes or one, or none; with and
// without a charge. The pattern's average agrees with the compositions' (the self-check), its
// largest peak is 100 and is the most abundant m/z, the peaks ascend and none is below the
// threshold.
TEST(IsotopePattern, SelfCheckOnARandomCorpus) {
    const char *const organic[] = {"C", "H", "N", "O"};
    const char *const others[] = {"S",  "Cl", "Br", "Fe", "Sn", "Xe", "Hg", "Mo", "Se", "Cu",
                                  "Zn", "Na", "P",  "Tc", "U",  "Nd", "Pt", "I",  "Ru"};
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> pickOther(0, int(std::size(others)) - 1), many(0, 300),
        few(1, 12), howManyOthers(0, 3), chargeOf(-3, 3);
    for (int i = 0; i < 200; ++i) {
        std::string formula;
        for (const char *symbol : organic)
            if (const int n = many(random); n > 0) formula += symbol + std::to_string(n);
        for (int n = howManyOthers(random); n > 0; --n)
            formula += others[pickOther(random)] + std::to_string(few(random));
        if (formula.empty()) formula = "C";
        IonRequest ion;
        ion.charge = i % 2 == 0 ? 0 : chargeOf(random);
        const IsotopePattern pattern = PatternOf(formula, {}, ion);
        ASSERT_TRUE(pattern.ok) << formula;
        EXPECT_TRUE(pattern.consistent)
            << formula << " " << pattern.averageMz << " against " << pattern.expectedAverageMz;
        EXPECT_NEAR(pattern.averageMz, pattern.expectedAverageMz, 1e-6 * pattern.expectedAverageMz)
            << formula;
        ASSERT_FALSE(pattern.peaks.empty()) << formula;
        double largest = 0.0, at = 0.0;
        for (size_t k = 0; k < pattern.peaks.size(); ++k) {
            EXPECT_GE(pattern.peaks[k].intensity, 0.01) << formula;
            if (k > 0) {
                EXPECT_GT(pattern.peaks[k].mz, pattern.peaks[k - 1].mz) << formula;
            }
            if (pattern.peaks[k].intensity > largest) {
                largest = pattern.peaks[k].intensity;
                at = pattern.peaks[k].mz;
            }
        }
        EXPECT_EQ(largest, 100.0) << formula;
        EXPECT_EQ(at, pattern.mostAbundantMz) << formula;
    }
}

TEST(IsotopePattern, EachWayAPatternCannotBeMade) {
    struct Case {
        const char *formula;
        const DataSet *set;
        PatternOptions options;
        const char *message;
    };
    const Case cases[] = {
        {"H2O",
         &kClassicData,
         {},
         "the classic data have no isotopic compositions: an isotope pattern needs the 2021 data"},
        {"H2O", &kData2021, {-0.1, 0.01}, "the resolution of an isotope pattern is 0 u or more"},
        {"H2O", &kData2021, {NAN, 0.01}, "the resolution of an isotope pattern is 0 u or more"},
        {"H2O", &kData2021, {0.01, 101.0}, "the threshold of an isotope pattern is 0 % to 100 %"},
        {"", &kData2021, {}, "the formula has no atoms: there is no isotope pattern"},
        {"(Sn32767)32767",
         &kData2021,
         {},
         "the isotope pattern is too large to compute (more than 200000000 peak pairs): a "
         "coarser resolution or a higher threshold makes it smaller"},
    };
    for (const Case &c : cases) {
        MassSpectrumOptions options;
        options.data = c.set;
        options.pattern = true;
        options.patternOptions = c.options;
        const MassSpectrumResult result = CalculateMassSpectrum(c.formula, options);
        EXPECT_FALSE(result.ok) << c.formula;
        EXPECT_EQ(result.error.column, 1) << c.formula;
        EXPECT_EQ(result.error.message, c.message) << c.formula;
    }
}

} // namespace
