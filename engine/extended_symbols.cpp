#include "engine/extended_symbols.h"

namespace {

constexpr const char *kElementSymbols[118] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db",
    "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

// Which symbols exist, by capital letter and then by small letter (26: none), so that the
// reader's check of a name is one look.
struct SymbolGrid {
    bool present[26][27] = {};
    constexpr SymbolGrid() {
        for (const char *symbol : kElementSymbols)
            present[symbol[0] - 'A'][symbol[1] == '\0' ? 26 : symbol[1] - 'a'] = true;
    }
};
constexpr SymbolGrid kSymbols;

} // namespace

bool IsElementSymbol(std::string_view name) {
    if (name.empty() || name.size() > 2 || name[0] < 'A' || name[0] > 'Z') return false;
    if (name.size() == 1) return kSymbols.present[name[0] - 'A'][26];
    return name[1] >= 'a' && name[1] <= 'z' && kSymbols.present[name[0] - 'A'][name[1] - 'a'];
}

bool IsElementSymbol(char capital, char next) {
    if (capital < 'A' || capital > 'Z') return false;
    return kSymbols.present[capital - 'A'][next >= 'a' && next <= 'z' ? next - 'a' : 26];
}

const GroupAbbreviation *FindGroupAbbreviation(std::string_view name) {
    for (const GroupAbbreviation &abbreviation : kGroupAbbreviations)
        if (name == abbreviation.name) return &abbreviation;
    return nullptr;
}
