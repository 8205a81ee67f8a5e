// Ions: m/z of caffeine, glucose and a peptide for every adduct against values reckoned here
// from the data files, the charge given alone, and every way an ion cannot be made.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "tests/engine/data_files.h"

namespace {

// Mass of one electron in u. Each unit of positive charge takes one away and each unit of negative
// charge adds one, so an expected m/z is (mass - charge × kElectron) / |charge|.
constexpr double kElectron = 5.48579909065e-4; // CODATA 2018, u

// Atom counts are written out by hand beside the formula text, so the expected masses are reckoned
// from the data files and not from the engine's own reading of the formula.
struct Molecule {
    const char *formula;
    Atoms atoms;
};

const Molecule kMolecules[] = {
    {"C8H10N4O2", {{"C", 8}, {"H", 10}, {"N", 4}, {"O", 2}}},       // caffeine
    {"C6H12O6", {{"C", 6}, {"H", 12}, {"O", 6}}},                   // glucose
    {"C50H71N13O12", {{"C", 50}, {"H", 71}, {"N", 13}, {"O", 12}}}, // angiotensin II
};

// Each adduct as a spectrometrist reckons it: molecules, atoms added or taken, charge.
struct AdductCase {
    const char *name;
    int molecules;
    // Signed atom counts: a negative count removes atoms, as M-H does with {"H", -1}.
    Atoms change;
    // Signed charge. Its sign sets whether electrons are taken away or added, and its absolute
    // value is the divisor.
    int charge;
};

// The count must equal kAdductCount, which the first test asserts, so that adding an adduct to the
// engine without a case here fails the test.
const AdductCase kAdductCases[] = {
    {"M+H", 1, {{"H", 1}}, 1},   {"M+Na", 1, {{"Na", 1}}, 1},
    {"M+K", 1, {{"K", 1}}, 1},   {"M+NH4", 1, {{"N", 1}, {"H", 4}}, 1},
    {"M-H", 1, {{"H", -1}}, -1}, {"M+Cl", 1, {{"Cl", 1}}, -1},
    {"2M+H", 2, {{"H", 1}}, 1},  {"M+2H", 1, {{"H", 2}}, 2},
};

TEST(Ions, EveryAdductOfCaffeineGlucoseAndAPeptide) {
    ASSERT_EQ(std::size(kAdductCases), size_t(kAdductCount));
    for (const Molecule &m : kMolecules) {
        for (const AdductCase &a : kAdductCases) {
            MassSpectrumOptions options;
            options.data = &kData2021;
            options.ion.adduct = FindAdduct(a.name);
            ASSERT_NE(options.ion.adduct, nullptr) << a.name;
            const MassSpectrumResult result = CalculateMassSpectrum(m.formula, options);
            ASSERT_TRUE(result.ok) << m.formula << " " << a.name << ": " << result.error.message;
            const double z = std::abs(a.charge);
            // Caffeine M+H is mono(C8H10N4O2) + mono(H) - kElectron, divided by 1. Caffeine M-H is
            // mono(C8H10N4O2) - mono(H) + kElectron, because the change is -1 H and the charge is
            // -1. Angiotensin M+2H is (mono(M) + 2 mono(H) - 2 kElectron) / 2.
            const double exact = (a.molecules * MonoisotopicMassOf(m.atoms) +
                                  MonoisotopicMassOf(a.change) - a.charge * kElectron) /
                                 z;
            // The same sum with average masses gives the expected value of result.ion.mz.
            const double average = (a.molecules * AverageMassOf(m.atoms) + AverageMassOf(a.change) -
                                    a.charge * kElectron) /
                                   z;
            EXPECT_NEAR(result.ion.exactMz, exact, 1e-6) << m.formula << " " << a.name;
            EXPECT_NEAR(result.ion.mz, average, 1e-6) << m.formula << " " << a.name;
            // The reported charge keeps its sign, so M-H and M+Cl must come back as -1.
            EXPECT_EQ(result.ion.charge, a.charge);
        }
    }
}

// Protonated caffeine as every table of mass spectrometry gives it.
TEST(Ions, ProtonatedCaffeine) {
    MassSpectrumOptions options;
    options.data = &kData2021;
    options.ion.adduct = FindAdduct("M+H");
    const MassSpectrumResult result = CalculateMassSpectrum("C8H10N4O2", options);
    // A fixed value that does not come from the data files, so a wrong mass in kData2021 would
    // also fail here.
    EXPECT_NEAR(result.ion.exactMz, 195.08765, 1e-5);
    // The dimer's atoms, for its pattern.
    options.ion.adduct = FindAdduct("2M+H");
    // Symbol and count are joined in the order the engine gives them. Two caffeines (C16H20N8O4)
    // plus one H give C16H21N8O4.
    std::string atoms;
    for (const AtomCount &count : CalculateMassSpectrum("C8H10N4O2", options).ion.atoms)
        atoms += count.symbol + std::to_string(count.atoms);
    EXPECT_EQ(atoms, "C16H21N8O4");
}

// A charge alone: the formula is the ion's own composition, so protonated caffeine written
// out has the m/z of caffeine's M+H, and deprotonated glucose that of glucose's M-H.
TEST(Ions, ChargeOfTheFormulaItself) {
    struct Case {
        const char *ion;
        int charge;
        const char *molecule, *adduct;
    };
    // Each ion formula is the molecule plus the adduct's atoms, for example C8H10N4O2 + H =
    // C8H11N4O2, and C50H71 + 2 H = C50H73.
    const Case cases[] = {{"C8H11N4O2", 1, "C8H10N4O2", "M+H"},
                          {"C6H11O6", -1, "C6H12O6", "M-H"},
                          {"C50H73N13O12", 2, "C50H71N13O12", "M+2H"}};
    for (const Case &c : cases) {
        // The agreement must hold for every data set, not only kData2021.
        for (const DataSet *set : kDataSets) {
            MassSpectrumOptions byCharge, byAdduct;
            byCharge.data = byAdduct.data = set;
            byCharge.ion.charge = c.charge;
            byAdduct.ion.adduct = FindAdduct(c.adduct);
            const MassSpectrumResult charged = CalculateMassSpectrum(c.ion, byCharge);
            const MassSpectrumResult adduct = CalculateMassSpectrum(c.molecule, byAdduct);
            ASSERT_TRUE(charged.ok && adduct.ok) << c.ion;
            EXPECT_NEAR(charged.ion.exactMz, adduct.ion.exactMz, 1e-9) << c.ion;
            EXPECT_NEAR(charged.ion.mz, adduct.ion.mz, 1e-9) << c.ion;
            // Exact equality, not a tolerance: the ion's exact m/z must be MassToCharge applied to
            // the result's own exactMass with the same charge.
            EXPECT_EQ(charged.ion.exactMz, MassToCharge(charged.exactMass, c.charge));
        }
    }
    // Larger charges: (M - Z x electron) / |Z|.
    MassSpectrumOptions options;
    options.data = &kData2021;
    options.ion.charge = -3;
    // A charge of -3 adds three electron masses, and the sum is then divided by 3.
    const MassSpectrumResult result = CalculateMassSpectrum("C6H9O6", options);
    EXPECT_NEAR(result.ion.exactMz,
                (MonoisotopicMassOf({{"C", 6}, {"H", 9}, {"O", 6}}) + 3 * kElectron) / 3, 1e-9);
}

TEST(Ions, EachWayAnIonCannotBeMade) {
    struct Case {
        const char *formula;
        int charge;
        const char *adduct;
        int column;
        const char *message;
    };
    // ^2H2O is refused with the same message as NaCl, so hydrogen written as an isotope does not
    // count as H that M-H can remove. Both an empty formula and H0 are taken as having no atoms.
    // An adduct given with a nonzero charge must carry that same charge.
    const Case cases[] = {
        {"NaCl", 0, "M-H", 1, "M-H takes away H, which the formula does not have"},
        {"^2H2O", 0, "M-H", 1, "M-H takes away H, which the formula does not have"},
        {"H2", 3, nullptr, 1,
         "charge +3 takes away more electrons than the 2 the ion's atoms have"},
        {"", 1, nullptr, 1, "the formula has no atoms: there is no molecule to charge"},
        {"H0", 0, "M+H", 1, "the formula has no atoms: there is no molecule to charge"},
        {"H2O", 40000, nullptr, 1, "charge +40000 is outside -32767 to +32767"},
        {"H2O", 2, "M+H", 1, "M+H has charge +1, not +2"},
        // The reading's error comes first.
        {"H2Xx", 1, nullptr, 3, "unknown element symbol \"Xx\""},
    };
    for (const Case &c : cases) {
        MassSpectrumOptions options;
        options.data = &kData2021;
        options.ion.charge = c.charge;
        // With no adduct named, the charge on its own defines the ion.
        options.ion.adduct = c.adduct != nullptr ? FindAdduct(c.adduct) : nullptr;
        const MassSpectrumResult result = CalculateMassSpectrum(c.formula, options);
        EXPECT_FALSE(result.ok) << c.formula;
        EXPECT_EQ(result.error.column, c.column) << c.formula;
        EXPECT_EQ(result.error.message, c.message) << c.formula;
    }
    // Charge 0 asks for no ion of CalculateMassSpectrum; MakeIon itself refuses it.
    const Reading water = ReadFormula("H2O", false, kData2021);
    // IonRequest{} carries charge 0, which MakeIon refuses when called directly.
    const Ion ion = MakeIon(water, 18.015, 18.0105, IonRequest{}, kData2021);
    EXPECT_FALSE(ion.ok);
    EXPECT_EQ(ion.error.message, "charge 0: a neutral molecule has no m/z");
    // As many electrons as there are may go.
    MassSpectrumOptions options;
    // No data set is set here. H2 with charge +2 removes exactly its two electrons, the edge that
    // must still succeed next to the +3 failure above.
    options.ion.charge = 2;
    EXPECT_TRUE(CalculateMassSpectrum("H2", options).ok);
}

TEST(Ions, AdductsAndChargesByName) {
    // Each lookup must return the address of its own entry, so no earlier entry can share its
    // name.
    for (const Adduct &adduct : kAdducts) EXPECT_EQ(FindAdduct(adduct.name), &adduct);
    // Matching is exact and case-sensitive. Brackets, a trailing sign and adducts missing from the
    // table all give nullptr.
    for (const char *unknown : {"", "M+h", "M+H+", "[M+H]+", "M+3H"})
        EXPECT_EQ(FindAdduct(unknown), nullptr) << unknown;

    struct Case {
        const char *text;
        bool ok;
        int charge;
        const char *message;
    };
    const Case cases[] = {
        {"+1", true, 1, ""},
        {"-2", true, -2, ""},
        {"3", true, 3, ""},
        {"0", true, 0, ""},
        {"-32767", true, -32767, ""},
        {"", false, 0, "charge \"\" is not a whole number such as +1 or -2"},
        {"+", false, 0, "charge \"+\" is not a whole number such as +1 or -2"},
        {"1.5", false, 0, "charge \"1.5\" is not a whole number such as +1 or -2"},
        {"--1", false, 0, "charge \"--1\" is not a whole number such as +1 or -2"},
        {"2+", false, 0, "charge \"2+\" is not a whole number such as +1 or -2"},
        {"32768", false, 0, "charge 32768 is outside -32767 to +32767"},
        {"-99999999999999999999", false, 0,
         "charge -99999999999999999999 is outside -32767 to +32767"},
    };
    for (const Case &c : cases) {
        // The charge starts at 99 so that the "0" case proves ParseCharge really writes 0.
        int charge = 99;
        std::string message;
        EXPECT_EQ(ParseCharge(c.text, charge, message), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(charge, c.charge) << c.text;
        } else {
            // The message is checked only on failure. Out-of-range text, even text far beyond int,
            // is echoed verbatim in the message.
            EXPECT_EQ(message, c.message) << c.text;
        }
    }
}

} // namespace
