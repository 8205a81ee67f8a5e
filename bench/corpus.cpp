/*
 * Builds benchmark formulas from one seeded mt19937_64 engine. MakeCorpus picks a target length
 * for each formula, and Terms fills it with element symbols and parenthesised groups. ElementCount
 * and GroupCount draw the number written after each symbol or group. Every draw goes through the
 * one Draw object in a fixed order, so the output depends only on the seed and the count.
 */
#include "bench/corpus.h"

#include <random>
#include <string_view>

namespace {

// Hydrogen to uranium, less the eight elements without a stable isotope, which most other
// tools cannot weigh.
constexpr std::string_view kSymbols[] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
    "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni",
    "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo",
    "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La",
    "Ce", "Pr", "Nd", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf",
    "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Th", "Pa", "U"};

class Draw {
public:
    explicit Draw(uint64_t seed) : engine_(seed) {}
    // Whole number from low to high inclusive; the modulo bias is irrelevant here.
    int Between(int low, int high) { return low + int(engine_() % uint64_t(high - low + 1)); }
    // Keeps the top 53 bits of a draw and scales them by 2^-53, giving a double in [0, 1) on even
    // steps of that size.
    double Unit() { return double(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

std::string ElementCount(Draw &draw) {
    const double r = draw.Unit();
    // Of the symbols, 40% get no count, 45% get 2 to 6, 12% get 7 to 16 and 3% get 17 to 40.
    if (r < 0.40) return "";
    if (r < 0.85) return std::to_string(draw.Between(2, 6));
    if (r < 0.97) return std::to_string(draw.Between(7, 16));
    return std::to_string(draw.Between(17, 40));
}

std::string GroupCount(Draw &draw) {
    const double r = draw.Unit();
    if (r < 0.80) return std::to_string(draw.Between(2, 4));
    if (r < 0.95) return std::to_string(draw.Between(5, 8));
    return std::to_string(draw.Between(9, 12));
}

// Adds terms until at least minimumTerms exist and the text has reached budget characters, so the
// last term may overshoot it. A group is drawn only below depth 2, with 6 characters of room left,
// with probability 0.22 at the top and 0.15 inside a group.
std::string Terms(Draw &draw, int budget, int depth, int minimumTerms) {
    std::string text;
    std::string_view previous;
    for (int terms = 0; terms < minimumTerms || int(text.size()) < budget; ++terms) {
        const int room = budget - int(text.size());
        if (depth < 2 && room >= 6 && draw.Unit() < (depth == 0 ? 0.22 : 0.15)) {
            // With room 6 this is Between(3, 3), so 3; with room 30 it is 3 to 14. It is never
            // below 3.
            const int inner = draw.Between(3, std::max(3, std::min(room - 3, 14)));
            // Appended piece by piece: GCC 12 warns falsely on a chain of string additions.
            text += '(';
            text += Terms(draw, inner, depth + 1, 2);
            text += ')';
            text += GroupCount(draw);
            previous = {};
        } else {
            std::string_view symbol;
            // Drawn again until the symbol differs from the one just written, so "HH" never
            // appears; after a group previous is empty, so any symbol may follow.
            do symbol = kSymbols[draw.Between(0, int(std::size(kSymbols)) - 1)];
            while (symbol == previous);
            text += symbol;
            text += ElementCount(draw);
            previous = symbol;
        }
    }
    return text;
}

} // namespace

std::vector<std::string> MakeCorpus(uint64_t seed, size_t count) {
    Draw draw(seed);
    std::vector<std::string> corpus;
    corpus.reserve(count);
    while (corpus.size() < count) {
        // Lengths mostly 8 to 25, from 5 to 40.
        const int target = std::min(draw.Between(5, 25), draw.Between(5, 40)) + draw.Between(0, 6);
        std::string formula = Terms(draw, target, 0, 1);
        // Terms returns only once the target is reached, so a formula is never under 5 characters.
        // A final group or long count can take it past 40, and such a formula is dropped and drawn
        // again.
        if (formula.size() >= 5 && formula.size() <= 40) corpus.push_back(std::move(formula));
    }
    return corpus;
}
