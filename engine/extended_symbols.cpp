#include "engine/extended_symbols.h"

#include "data/tables_2021.h"

namespace {

// Which symbols of elements 1 to 118 exist, by capital letter and then by small letter (26:
// none), so that the reader's check of a name is one look. Made at start-up from the 2021
// tables, whose symbols are constants in place before any code runs.
struct SymbolGrid {
    bool present[26][27] = {};
    SymbolGrid() {
        for (const char *symbol : kElementSymbols2021)
            present[symbol[0] - 'A'][symbol[1] == '\0' ? 26 : symbol[1] - 'a'] = true;
    }
};
const SymbolGrid kSymbols;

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
