/*
 * Turns a formula's reading into an ion for mass spectrometry. FindAdduct looks a name up in the
 * fixed adduct table and ParseCharge reads a typed charge. MakeIon checks the request and
 * multiplies the reading's atoms by the adduct's molecules. It then applies the adduct's atom
 * change with ApplyChange and adds that change's mass with ChangeMass. Last it checks the
 * electrons and divides by the charge through MassToCharge. Every refusal comes back through Fail
 * as an Ion with ok false and the message at column 1.
 */
#include "engine/ions.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Element indices into the set's arrays: the atomic number less one, the same rule the electron
// count in MakeIon relies on.
constexpr int16_t kH = 0, kN = 6, kNa = 10, kCl = 16, kK = 18;

// The pieces one after another (GCC 12 warns wrongly about chains of + on strings).
std::string Cat(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (std::string_view piece : pieces) out.append(piece);
    return out;
}

std::string SignedText(int64_t value) {
    // std::to_string writes the minus sign itself, so only a positive value needs a "+"; 0 stays
    // "0".
    return Cat({value > 0 ? "+" : "", std::to_string(value)});
}

std::string Limits() {
    const std::string limit = std::to_string(kMaxCharge);
    return Cat({"-", limit, " to +", limit});
}

Ion Fail(std::string message) {
    Ion ion;
    ion.error = {1, std::move(message)};
    return ion;
}

// The mass of the adduct's change with the set's element masses: exact or average.
double ChangeMass(const Adduct &adduct, const DataSet &set, bool exact) {
    double mass = 0.0;
    for (const AtomChange &change : adduct.change)
        if (change.count != 0)
            mass += (exact ? set.exactMass : set.averageMass)[change.element] * change.count;
    return mass;
}

// Applies the adduct's change to the ion's atoms; an error message when it takes away atoms
// the formula does not have.
std::string ApplyChange(const Adduct &adduct, const DataSet &set, std::vector<AtomCount> &atoms) {
    for (const AtomChange &change : adduct.change) {
        if (change.count == 0) continue;
        AtomCount *same = nullptr;
        // Only an entry without a mass number takes the change, so an isotope written in the
        // formula is left alone; if several match, the last one is used.
        for (AtomCount &count : atoms)
            if (count.element == change.element && count.massNumber == 0) same = &count;
        const char *symbol = set.elementSymbols[change.element];
        if (same == nullptr && change.count < 0)
            return Cat({adduct.name, " takes away ", symbol, ", which the formula does not have"});
        if (same == nullptr) {
            // An element the formula lacks is appended after the formula's own atoms, with mass
            // number 0.
            atoms.push_back({symbol, 0, change.element, 0});
            same = &atoms.back();
        }
        same->atoms += change.count;
        // The check follows the addition, so M-H on a formula with one H leaves 0 hydrogen atoms
        // and is accepted.
        if (same->atoms < 0)
            return Cat({adduct.name, " takes away more ", symbol, " than the formula has"});
    }
    return {};
}

} // namespace

// The table of ions.h, in its order.
const Adduct kAdducts[kAdductCount] = {
    {"M+H", 1, {{kH, 1}}, "+H", 1},   {"M+Na", 1, {{kNa, 1}}, "+Na", 1},
    {"M+K", 1, {{kK, 1}}, "+K", 1},   {"M+NH4", 1, {{kN, 1}, {kH, 4}}, "+NH4", 1},
    {"M-H", 1, {{kH, -1}}, "-H", -1}, {"M+Cl", 1, {{kCl, 1}}, "+Cl", -1},
    {"2M+H", 2, {{kH, 1}}, "+H", 1},  {"M+2H", 1, {{kH, 2}}, "+2H", 2},
};

const Adduct *FindAdduct(std::string_view name) {
    for (const Adduct &adduct : kAdducts)
        if (name == adduct.name) return &adduct;
    return nullptr;
}

bool ParseCharge(std::string_view text, int &charge, std::string &message) {
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            // Emptying the digits makes a stray character report the same message as a sign with
            // no digits, such as "+".
            digits = {};
            break;
        }
        // Capping at kMaxCharge + 1 keeps long digit strings from overflowing: "99999" stops at
        // 32768 and is refused below.
        value = std::min<int64_t>(value * 10 + (c - '0'), int64_t(kMaxCharge) + 1);
    }
    if (digits.empty()) {
        message = Cat({"charge \"", text, "\" is not a whole number such as +1 or -2"});
        return false;
    }
    if (value > kMaxCharge) {
        message = Cat({"charge ", text, " is outside ", Limits()});
        return false;
    }
    charge = int(negative ? -value : value);
    return true;
}

Ion MakeIon(const Reading &reading, double averageMass, double exactMass, const IonRequest &request,
            const DataSet &set) {
    const Adduct *adduct = request.adduct;
    if (adduct == nullptr && request.charge == 0)
        return Fail("charge 0: a neutral molecule has no m/z");
    // A request charge of 0 with an adduct takes the adduct's charge; a nonzero one must match it.
    if (adduct != nullptr && request.charge != 0 && request.charge != adduct->charge)
        return Fail(Cat({adduct->name, " has charge ", SignedText(adduct->charge), ", not ",
                         SignedText(request.charge)}));
    const int charge = adduct != nullptr ? adduct->charge : request.charge;
    if (charge > kMaxCharge || charge < -kMaxCharge)
        return Fail(Cat({"charge ", SignedText(charge), " is outside ", Limits()}));

    Ion ion;
    ion.charge = charge;
    const int molecules = adduct != nullptr ? adduct->molecules : 1;
    for (const AtomCount &count : reading.counts) {
        ion.atoms.push_back(count);
        // For 2M+H, C2H6O becomes C4H12O2 before the hydrogen is added.
        ion.atoms.back().atoms *= molecules;
    }
    if (ion.atoms.empty()) return Fail("the formula has no atoms: there is no molecule to charge");
    double averageChange = 0.0, exactChange = 0.0;
    if (adduct != nullptr) {
        if (std::string message = ApplyChange(*adduct, set, ion.atoms); !message.empty())
            return Fail(std::move(message));
        averageChange = ChangeMass(*adduct, set, false);
        exactChange = ChangeMass(*adduct, set, true);
    }
    int64_t electrons = 0;
    // Electrons are counts times atomic numbers; only a positive charge can run out of them. For
    // H1, charge +1 passes and +2 fails.
    for (const AtomCount &count : ion.atoms) electrons += count.atoms * (count.element + 1);
    if (charge > electrons)
        return Fail(Cat({"charge ", SignedText(charge), " takes away more electrons than the ",
                         std::to_string(electrons), " the ion's atoms have"}));
    // For M+2H: (M + 2 × mass of H − 2 × electron mass) / 2.
    ion.mz = MassToCharge(averageMass * molecules + averageChange, charge);
    ion.exactMz = MassToCharge(exactMass * molecules + exactChange, charge);
    ion.ok = true;
    return ion;
}
