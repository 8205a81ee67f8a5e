// The data sets: the classic one is the calculator's table; the 2021 one holds what the files
// in data/2021 say, row by row (read here again, independently of the build's generator), and
// its standard atomic weights agree with the averages of its isotopic compositions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_set.h"
#include "data/element_names.h"

namespace {

std::vector<std::vector<std::string>> ReadTsv(const std::string &name) {
    std::ifstream in(std::string(QUORVANE_DATA_2021_DIR) + "/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream fieldStream(line);
        std::string field;
        while (std::getline(fieldStream, field, '\t')) fields.push_back(field);
        if (!line.empty() && line.back() == '\t') fields.push_back("");
        rows.push_back(fields);
    }
    return rows;
}

double Number(const std::string &text) {
    return std::strtod(text.c_str(), nullptr);
}

struct Weight {
    std::string symbol, text, kind;
    double value;
};

struct Nuclide {
    int z, massNumber;
    double mass, abundance; // abundance 0 when the file gives none
};

struct Files {
    std::vector<Weight> weights; // by element index
    std::vector<Nuclide> nuclides;
    std::map<int, std::vector<Nuclide>> natural; // by element index
};

const Files &TheFiles() {
    static const Files files = [] {
        Files f;
        for (const auto &row : ReadTsv("standard-weights-2021.tsv"))
            f.weights.push_back({row.at(1), row.at(3), row.at(4), Number(row.at(3))});
        for (const auto &row : ReadTsv("isotopes.tsv")) {
            const Nuclide n{std::atoi(row.at(0).c_str()), std::atoi(row.at(3).c_str()),
                            Number(row.at(4)), row.at(5).empty() ? 0.0 : Number(row.at(5))};
            f.nuclides.push_back(n);
            if (n.abundance > 0.0) f.natural[n.z - 1].push_back(n);
        }
        return f;
    }();
    return files;
}

double CompositionAverage(const std::vector<Nuclide> &natural) {
    double weighted = 0.0, total = 0.0;
    for (const Nuclide &n : natural) {
        weighted += n.mass * n.abundance;
        total += n.abundance;
    }
    return weighted / total;
}

TEST(DataSets, FoundByName) {
    EXPECT_EQ(FindDataSet("classic"), &kClassicData);
    EXPECT_EQ(FindDataSet("2021"), &kData2021);
    for (const char *unknown : {"", "Classic", "2020", "nist"})
        EXPECT_EQ(FindDataSet(unknown), nullptr) << unknown;
    for (int slot = 0; slot < kDataSetCount; ++slot) EXPECT_EQ(kDataSets[slot]->slot, slot);
}

TEST(DataSets, TheClassicSetIsTheCalculatorsTable) {
    const DataSet &set = kClassicData;
    EXPECT_EQ(set.elementCount, ELEMENT_COUNT);
    EXPECT_EQ(set.symbolCount, SYMBOL_COUNT);
    EXPECT_EQ(set.symbols, SymbolTable);
    EXPECT_EQ(set.averageMass, AverageMassTable);
    EXPECT_EQ(set.exactMass, ExactMassTable);
    EXPECT_EQ(set.isotopeMass, IsotopeTable.Mass);
    EXPECT_FALSE(set.HasCompositions());
    for (int e = 0; e < ELEMENT_COUNT; ++e) {
        EXPECT_EQ(set.averageKind[e], AverageMassKind::Table);
        EXPECT_STREQ(set.elementSymbols[e], SymbolTable[e]);
    }
    // Its lookup finds what a search of the rows in order finds.
    for (int e = 0; e < ELEMENT_COUNT; ++e) {
        for (int massNumber = 1; massNumber < 1000; ++massNumber) {
            int searched = -1;
            for (int row = 0; row < ISOTOPE_COUNT; ++row)
                if (IsotopeTable.Id[row] == (e + 1) * 1000 + massNumber) searched = row;
            ASSERT_EQ(set.FindIsotope(e, massNumber), searched) << e << " " << massNumber;
        }
    }
    EXPECT_EQ(set.FindIsotope(ELEMENT_COUNT, 267), -1);
}

TEST(Data2021, SymbolsInTheScannersOrder) {
    const DataSet &set = kData2021;
    ASSERT_EQ(set.elementCount, kMaxElementCount);
    ASSERT_EQ(set.symbolCount, kMaxSymbolCount);
    // The classic table's 115 symbols first, so every token keeps its value; then 104 to 118.
    for (int i = 0; i < SYMBOL_COUNT; ++i) EXPECT_STREQ(set.symbols[i], SymbolTable[i]) << i;
    for (int e = 0; e < kMaxElementCount; ++e) {
        EXPECT_EQ(set.elementSymbols[e], TheFiles().weights[e].symbol) << e;
        EXPECT_STREQ(set.symbols[SymbolOfElement(e)], set.elementSymbols[e]) << e;
        EXPECT_EQ(ElementOfSymbol(SymbolOfElement(e)), e);
    }
    EXPECT_STREQ(set.symbols[kMaxSymbolCount - 1], "Og");
    for (int i = ELEMENT_COUNT; i < SYMBOL_COUNT; ++i) EXPECT_EQ(ElementOfSymbol(i), -1) << i;
    EXPECT_STREQ(ElementNames[117], "oganesson");
}

TEST(Data2021, TablesHoldTheFilesRowByRow) {
    const DataSet &set = kData2021;
    const Files &files = TheFiles();
    ASSERT_EQ(files.weights.size(), size_t(kMaxElementCount));
    const std::map<std::string, AverageMassKind> kinds = {
        {"standard atomic weight", AverageMassKind::StandardWeight},
        {"conventional value of the interval", AverageMassKind::ConventionalValue},
        {"mass number of the longest-lived isotope", AverageMassKind::MassNumber}};
    for (int e = 0; e < kMaxElementCount; ++e) {
        EXPECT_EQ(set.averageMass[e], files.weights[e].value) << set.elementSymbols[e];
        EXPECT_EQ(set.averageKind[e], kinds.at(files.weights[e].kind)) << set.elementSymbols[e];
    }
    ASSERT_EQ(set.isotopeCount, int(files.nuclides.size()));
    EXPECT_EQ(set.isotopeCount, 3352);
    int withAbundance = 0;
    for (int row = 0; row < set.isotopeCount; ++row) {
        const Nuclide &n = files.nuclides[size_t(row)];
        EXPECT_EQ(set.isotopeId[row], n.z * 1000 + n.massNumber) << row;
        EXPECT_EQ(set.isotopeMass[row], n.mass) << row;
        EXPECT_EQ(set.isotopeAbundance[row], n.abundance) << row;
        EXPECT_EQ(set.FindIsotope(n.z - 1, n.massNumber), row);
        withAbundance += n.abundance > 0.0;
    }
    EXPECT_EQ(withAbundance, 288);
    EXPECT_EQ(files.natural.size(), 84u);
}

TEST(Data2021, FindIsotopeFindsEveryNuclideAndNothingElse) {
    std::set<int> known;
    for (const Nuclide &n : TheFiles().nuclides) known.insert(n.z * 1000 + n.massNumber);
    for (int e = 0; e < kMaxElementCount; ++e) {
        for (int massNumber = 1; massNumber < 1000; ++massNumber) {
            const int row = kData2021.FindIsotope(e, massNumber);
            ASSERT_EQ(row >= 0, known.count((e + 1) * 1000 + massNumber) == 1)
                << e << " " << massNumber;
            if (row >= 0) {
                ASSERT_EQ(kData2021.isotopeId[row], (e + 1) * 1000 + massNumber);
            }
        }
    }
    EXPECT_EQ(kData2021.FindIsotope(-1, 1), -1);
    EXPECT_EQ(kData2021.FindIsotope(kMaxElementCount, 294), -1);
}

// Computed here from the files: the most abundant isotope, or for an element without a
// composition the isotope whose mass number the weights file gives.
TEST(Data2021, ExactMassOfAnElementFollowsItsIsotopes) {
    const Files &files = TheFiles();
    for (int e = 0; e < kMaxElementCount; ++e) {
        double expected = NAN;
        const auto natural = files.natural.find(e);
        if (natural != files.natural.end()) {
            double largest = 0.0;
            for (const Nuclide &n : natural->second) {
                if (n.abundance > largest) {
                    largest = n.abundance;
                    expected = n.mass;
                }
            }
        } else {
            for (const Nuclide &n : files.nuclides) {
                if (n.z == e + 1 && n.massNumber == int(files.weights[e].value)) expected = n.mass;
            }
        }
        EXPECT_EQ(kData2021.exactMass[e], expected) << kData2021.elementSymbols[e];
    }
    struct Spot {
        int element;
        double exact, average;
    };
    const Spot spots[] = {{0, 1.00782503223, 1.008}, {5, 12.0, 12.011},
                          {16, 34.968852682, 35.45}, {42, 96.9063667, 97.0},
                          {60, 144.9127559, 145.0},  {91, 238.0507884, 238.02891},
                          {117, 294.21392, 294.0},   {102, 266.11983, 266.0}};
    for (const Spot &s : spots) {
        EXPECT_EQ(kData2021.exactMass[s.element], s.exact) << s.element;
        EXPECT_EQ(kData2021.averageMass[s.element], s.average) << s.element;
    }
}

// Elements with a composition are exactly those with a standard atomic weight; the others
// (Tc, Pm, and Po onwards but Th, Pa and U) have the mass number of their longest-lived
// isotope, and each of them a two-letter symbol (MayHaveDiagnostics relies on it).
TEST(Data2021, ElementsWithoutAStandardAtomicWeight) {
    std::string without;
    for (int e = 0; e < kMaxElementCount; ++e) {
        const bool massNumber = kData2021.averageKind[e] == AverageMassKind::MassNumber;
        EXPECT_EQ(massNumber, TheFiles().natural.count(e) == 0) << kData2021.elementSymbols[e];
        if (!massNumber) continue;
        without += std::string(kData2021.elementSymbols[e]) + " ";
        EXPECT_EQ(kData2021.averageMass[e], std::floor(kData2021.averageMass[e]));
        EXPECT_EQ(std::string(kData2021.elementSymbols[e]).size(), 2u);
    }
    EXPECT_EQ(without, "Tc Pm Po At Rn Fr Ra Ac Np Pu Am Cm Bk Cf Es Fm Md No Lr Rf Db Sg Bh Hs "
                       "Mt Ds Rg Cn Nh Fl Mc Lv Ts Og ");
}

// Each weight within a few units of its last written digit of the average of the element's
// representative composition: about the size of CIAAW's stated uncertainties (one to nine units
// of the last digit), so that a mistyped digit does not pass. The known outliers are the
// elements whose standard atomic weight and representative composition part more (Se, Yb, Hg);
// each is held to a looser bound, and must be an outlier, so that the list stays true.
TEST(Data2021, StandardWeightsAgreeWithTheCompositions) {
    const std::map<std::string, double> outliers = {{"Se", 12.0}, {"Yb", 10.0}, {"Hg", 8.0}};
    constexpr double kUnits = 4.0;
    const Files &files = TheFiles();
    for (const auto &[element, natural] : files.natural) {
        const Weight &weight = files.weights[size_t(element)];
        double sum = 0.0;
        for (const Nuclide &n : natural) sum += n.abundance;
        EXPECT_NEAR(sum, 1.0, 2e-5) << weight.symbol;

        const size_t point = weight.text.find('.');
        const int decimals = point == std::string::npos ? 0 : int(weight.text.size() - point - 1);
        const double unit = std::pow(10.0, -decimals);
        const double units = std::fabs(weight.value - CompositionAverage(natural)) / unit;
        const auto outlier = outliers.find(weight.symbol);
        if (outlier == outliers.end()) {
            EXPECT_LE(units, kUnits) << weight.symbol << " " << weight.text;
        } else {
            EXPECT_GT(units, kUnits) << weight.symbol << " is no outlier";
            EXPECT_LE(units, outlier->second) << weight.symbol << " " << weight.text;
        }
        // And within what the data's README promises.
        EXPECT_LE(std::fabs(weight.value / CompositionAverage(natural) - 1.0), 1.5e-4);
    }
}

} // namespace
