// Formulas with the 2021 data set: masses of reference compounds against sums made here from
// the data files; the reading's reasons (the warning for elements without a standard atomic
// weight, isotopes of the set, symbols after lawrencium); the result texts of both paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "resources/resources.h"
#include "tests/engine/data_files.h"

namespace {

struct Compound {
    const char *formula;
    Atoms atoms; // written out here, independently of the engine's reading
};

// Organic and inorganic compounds, among them those whose classic masses are historical (Ge,
// Os, Sn, Mo, Ti, W, Se), elements without a standard atomic weight and after lawrencium.
const Compound kCompounds[] = {
    {"H2O", {{"H", 2}, {"O", 1}}},
    {"C8H10N4O2", {{"C", 8}, {"H", 10}, {"N", 4}, {"O", 2}}},
    {"C6H12O6", {{"C", 6}, {"H", 12}, {"O", 6}}},
    {"CuSO4(H2O)5", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}},
    {"GeO2", {{"Ge", 1}, {"O", 2}}},
    {"OsO4", {{"Os", 1}, {"O", 4}}},
    {"SnCl4", {{"Sn", 1}, {"Cl", 4}}},
    {"(NH4)6Mo7O24(H2O)4", {{"N", 6}, {"H", 32}, {"Mo", 7}, {"O", 28}}},
    {"TiO2", {{"Ti", 1}, {"O", 2}}},
    {"Na2WO4", {{"Na", 2}, {"W", 1}, {"O", 4}}},
    {"H2SeO3", {{"H", 2}, {"Se", 1}, {"O", 3}}},
    {"K2Cr2O7", {{"K", 2}, {"Cr", 2}, {"O", 7}}},
    {"Fe2(SO4)3", {{"Fe", 2}, {"S", 3}, {"O", 12}}},
    {"UF6", {{"U", 1}, {"F", 6}}},
    {"C257H383N65O77S6", {{"C", 257}, {"H", 383}, {"N", 65}, {"O", 77}, {"S", 6}}},
    {"NH4TcO4", {{"N", 1}, {"H", 4}, {"Tc", 1}, {"O", 4}}},
    {"PuO2", {{"Pu", 1}, {"O", 2}}},
    {"OgF4", {{"Og", 1}, {"F", 4}}},
    {"RfCl4", {{"Rf", 1}, {"Cl", 4}}},
};

TEST(Data2021Masses, ReferenceCompoundsAgainstTheDataFiles) {
    for (const Compound &c : kCompounds) {
        MassOutcome average, exact;
        EvaluateBothMasses(c.formula, false, kData2021, average, exact);
        ASSERT_EQ(average.Ok, 1) << c.formula;
        ASSERT_EQ(exact.Ok, 1) << c.formula;
        // The sums here run in another order: equal to the last few bits.
        const double expectedAverage = AverageMassOf(c.atoms);
        const double expectedExact = MonoisotopicMassOf(c.atoms);
        EXPECT_NEAR(average.GrandTotal, expectedAverage, 1e-12 * expectedAverage) << c.formula;
        EXPECT_NEAR(exact.GrandTotal, expectedExact, 1e-12 * expectedExact) << c.formula;
        // Every element's total too, by atomic number.
        for (const auto &[symbol, count] : c.atoms) {
            const int e = TheDataFiles().atomicNumber.at(symbol) - 1;
            EXPECT_NEAR(average.ElementTotals[e], TheDataFiles().weight.at(symbol) * count,
                        1e-12 * average.GrandTotal)
                << c.formula << " " << symbol;
        }
    }
}

// The texts of both paths, with the figures a chemist checks: today's values where the
// classic table's are historical.
TEST(Data2021Masses, ResultTexts) {
    const HINSTANCE instance = RegisterModule(QuorvaneResources);
    struct Case {
        const char *formula, *classic, *current, *currentExact;
    };
    const Case cases[] = {
        {"GeO2", "104.59", "104.63", "105.911007000"},
        {"OsO4", "254.20", "254.23", "255.941135478"},
        {"SnCl4", "260.50", "260.51", "259.777612358"},
        {"^14CO2", "Error", "46.00", "45.993071228"},
        {"^3H2O", "22.03", "22.03", "22.027013175"},
        {"^54Cr", "53.94", "53.94", "53.938879160"},
        {"Og", "Error", "294.00", "294.213920000"},
        {"^294Og", "Error", "294.21", "294.213920000"},
    };
    char text[RESULT_TEXT_SIZE];
    for (const Case &c : cases) {
        CalculationOptions options;
        for (int way = 0; way < 2; ++way) {
            const auto calculate = way == 0 ? CalculateResultText : CalculateResultTextInFull;
            options.data = &kClassicData;
            options.exact = false;
            EXPECT_EQ(std::string(text, size_t(calculate(c.formula, options, instance, text))),
                      c.classic)
                << c.formula;
            options.data = &kData2021;
            EXPECT_EQ(std::string(text, size_t(calculate(c.formula, options, instance, text))),
                      c.current)
                << c.formula;
            options.exact = true;
            EXPECT_EQ(std::string(text, size_t(calculate(c.formula, options, instance, text))),
                      c.currentExact)
                << c.formula;
        }
    }
    // The percent list names the elements after lawrencium.
    CalculationOptions options;
    options.data = &kData2021;
    options.percent = true;
    EXPECT_EQ(std::string(text, size_t(CalculateResultText("OgF4", options, instance, text))),
              "F 20.54 Og 79.46 ");
}

struct ReadingCase {
    const char *formula;
    bool translate;
    const char *hill;
    std::vector<std::string> warnings; // "column: message"
};

std::vector<std::string> Warnings(const Reading &reading) {
    std::vector<std::string> out;
    for (const Diagnostic &d : reading.warnings)
        out.push_back(std::to_string(d.column) + ": " + d.message);
    return out;
}

TEST(Data2021Reading, WarnsOfAverageMassesThatAreNoStandardWeight) {
    const ReadingCase cases[] = {
        {"NH4TcO4",
         false,
         "H4NO4Tc",
         {"4: Tc (technetium) has no standard atomic weight: its average mass is 97, the mass "
          "number of its longest-lived isotope"}},
        // Once for each element, at its first symbol; an isotope brings its own mass.
        {"TcTc^99Tc",
         false,
         "Tc2^99Tc",
         {"1: Tc (technetium) has no standard atomic weight: its average mass is 97, the mass "
          "number of its longest-lived isotope"}},
        {"^99TcO4", false, "O4^99Tc", {}},
        {"PuO2Og",
         false,
         "O2OgPu",
         {"1: Pu (plutonium) has no standard atomic weight: its average mass is 244, the mass "
          "number of its longest-lived isotope",
          "5: Og (oganesson) has no standard atomic weight: its average mass is 294, the mass "
          "number of its longest-lived isotope"}},
        // Case translation considers elements 1 to 103 alone.
        {"nh3",
         true,
         "H3N",
         {"1: \"n\" read as N (nitrogen) only by ignoring letter case",
          "2: \"h\" read as H (hydrogen) only by ignoring letter case"}},
        {"CnH4", // copernicium, as written
         true,
         "CnH4",
         {"1: Cn (copernicium) has no standard atomic weight: its average mass is 285, the mass "
          "number of its longest-lived isotope"}},
        {"UO2", false, "O2U", {}},
    };
    for (const ReadingCase &c : cases) {
        const Reading reading = ReadFormula(c.formula, c.translate, kData2021);
        ASSERT_TRUE(reading.ok) << c.formula << ": " << reading.error.message;
        EXPECT_EQ(reading.hill, c.hill) << c.formula;
        EXPECT_EQ(Warnings(reading), c.warnings) << c.formula;
        // The cheap look never misses one.
        if (!c.warnings.empty()) {
            EXPECT_TRUE(MayHaveDiagnostics(c.formula, c.translate, kData2021)) << c.formula;
        }
    }
    // The classic table has no such warning, and knows no element after lawrencium.
    EXPECT_TRUE(ReadFormula("NH4TcO4", false).warnings.empty());
    EXPECT_FALSE(ReadFormula("CnH4", false).ok);
    EXPECT_FALSE(MayHaveDiagnostics("NH4TcO4", false));
    EXPECT_FALSE(MayHaveDiagnostics("UO2", false, kData2021));
}

TEST(Data2021Reading, ErrorsNameTheIsotopesTheSetHas) {
    struct Case {
        const char *formula;
        int column;
        const char *message;
    };
    const Case cases[] = {
        {"CH3^7C", 4, "no isotope 7 of C in the 2021 data (mass numbers 8 to 23)"},
        {"^300Og", 1, "no isotope 300 of Og in the 2021 data (mass numbers 293 to 295)"},
        {"^13(", 1, "\"^13\" is followed by \"(\", not an element symbol"},
        {"Uue", 2, "unknown element symbol \"ue\""},
        {"H40000", 2, "count 40000 is above 32767"},
    };
    for (const Case &c : cases) {
        const Reading reading = ReadFormula(c.formula, false, kData2021);
        EXPECT_FALSE(reading.ok) << c.formula;
        EXPECT_EQ(reading.error.column, c.column) << c.formula;
        EXPECT_EQ(reading.error.message, c.message) << c.formula;
    }
    // The classic table's message stays.
    EXPECT_EQ(ReadFormula("CH3^14C", true).error.message, "no isotope 14 of C in the table");
}

// Each count carries its element and mass number, for the chemistry on a composition.
TEST(Data2021Reading, CountsNameTheirElementsAndIsotopes) {
    const Reading reading = ReadFormula("^13CH3CH2Og", false, kData2021);
    ASSERT_TRUE(reading.ok);
    ASSERT_EQ(reading.counts.size(), 4u);
    const struct {
        const char *symbol;
        int64_t atoms;
        int element, massNumber;
    } expected[] = {{"C", 1, 5, 0}, {"^13C", 1, 5, 13}, {"H", 5, 0, 0}, {"Og", 1, 117, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(reading.counts[i].symbol, expected[i].symbol);
        EXPECT_EQ(reading.counts[i].atoms, expected[i].atoms);
        EXPECT_EQ(reading.counts[i].element, expected[i].element);
        EXPECT_EQ(reading.counts[i].massNumber, expected[i].massNumber);
    }
}

} // namespace
