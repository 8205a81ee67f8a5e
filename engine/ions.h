// Ions for mass spectrometry: m/z of a charged formula, and the common electrospray adducts.
// The sign convention is the spectrometrists': a positive charge is electrons taken away, so
// m/z = (M - Z x electron mass) / |Z|, with M the mass of the ion's atoms as neutral atoms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_set.h"
#include "engine/reading.h"

// The electron's mass in u (CODATA 2018).
inline constexpr double kElectronMass = 5.48579909065e-4;

// The largest charge, either sign: the 16-bit limit of the formula language's counts.
inline constexpr int kMaxCharge = 32767;

// m/z of an ion of charge `charge` (not 0) whose atoms weigh `mass` as neutral atoms.
inline double MassToCharge(double mass, int charge) {
    return (mass - charge * kElectronMass) / (charge < 0 ? -charge : charge);
}

// Atoms an adduct adds (count above 0) or takes away (below 0).
struct AtomChange {
    int16_t element; // element index
    int16_t count;
};

// An adduct: `molecules` molecules of the formula (M), changed by `change`, with `charge`.
struct Adduct {
    const char *name;     // as spectrometrists write it: "M+H", "2M+H", "M-H"
    int molecules;        // 1 for M, 2 for 2M
    AtomChange change[2]; // the atoms added or taken away; unused places have count 0
    const char *formula;  // the change as a formula with its sign: "+H", "+NH4", "-H"
    int charge;           // the ion's charge
};

// The common positive and negative electrospray adducts:
//   name    ion                  charge
//   M+H     M + H                +1     protonated
//   M+Na    M + Na               +1     sodium adduct
//   M+K     M + K                +1     potassium adduct
//   M+NH4   M + N + 4 H          +1     ammonium adduct
//   M-H     M - H                -1     deprotonated
//   M+Cl    M + Cl               -1     chloride adduct
//   2M+H    2 M + H              +1     protonated dimer
//   M+2H    M + 2 H              +2     doubly protonated
// The electrons follow from the charge: M+H is M plus a hydrogen atom less an electron (a
// proton), M+Cl is M plus a chlorine atom and an electron (a chloride ion).
inline constexpr int kAdductCount = 8;
extern const Adduct kAdducts[kAdductCount];

// The adduct of that name (exactly as in the table), or null.
const Adduct *FindAdduct(std::string_view name);

// Reads a charge as a command line writes it: an optional sign and decimal digits ("+1", "-2",
// "3"), from -kMaxCharge to kMaxCharge; 0 is read (MakeIon refuses it). False with a message
// for anything else.
bool ParseCharge(std::string_view text, int &charge, std::string &message);

// How an ion is asked for: a charge alone (the formula is the ion's own composition), or an
// adduct (which gives the charge; `charge` is then 0).
struct IonRequest {
    int charge = 0;
    const Adduct *adduct = nullptr;
    bool Wanted() const { return charge != 0 || adduct != nullptr; }
};

struct Ion {
    bool ok = false;
    Diagnostic error; // why there is no ion; at column 1, since it concerns the whole formula
    int charge = 0;
    double mz = 0.0;      // from the average masses
    double exactMz = 0.0; // from the exact (monoisotopic) masses
    // The ion's atoms: the formula's, times the adduct's molecules, with its change (elements
    // the formula lacks after the formula's). Input to ComputeIsotopePattern.
    std::vector<AtomCount> atoms;
};

// The ion of a formula read with `set` (reading.ok) whose masses, with that set, are
// `averageMass` and `exactMass` (the engine's totals). Errors: a charge of 0 without an adduct,
// a charge outside the limits, a formula without atoms, an adduct that takes away atoms the
// formula does not have (M-H without hydrogen), a positive charge above the electrons of the
// ion's atoms.
Ion MakeIon(const Reading &reading, double averageMass, double exactMass, const IonRequest &request,
            const DataSet &set);
