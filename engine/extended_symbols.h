// The names the extended syntax knows beyond the formula language: the symbols of all 118
// elements (whether the data set in use has an element is for the evaluation to say) and the
// group abbreviations, none of which is an element symbol.
#pragma once

#include <string_view>

// The symbol of one of the elements 1 to 118, in its exact letter case.
bool IsElementSymbol(std::string_view name);

// The same for the reader's inner loop: a capital letter and the small letter after it, or
// any other character when the symbol has one letter.
bool IsElementSymbol(char capital, char next);

// A group a chemist writes by a short name: `Me` for (CH3). Written like an element symbol,
// a count after it multiplies the whole group.
struct GroupAbbreviation {
    const char *name;    // "Me", "tBu"
    const char *formula; // the group in the formula language: "CH3"
    const char *meaning; // "methyl"
};

// The whole fixed list, in the order of the documented table (docs/extended-syntax.md). Kept
// short and unambiguous: every name differs from every element symbol (so Pr, Ts and Ac are
// out), and each stands for its group without doubt.
inline constexpr GroupAbbreviation kGroupAbbreviations[] = {
    {"Me", "CH3", "methyl"},
    {"Et", "C2H5", "ethyl"},
    {"nPr", "C3H7", "n-propyl"},
    {"iPr", "C3H7", "isopropyl"},
    {"Bu", "C4H9", "n-butyl"},
    {"tBu", "C4H9", "tert-butyl"},
    {"Ph", "C6H5", "phenyl"},
    {"Bn", "C7H7", "benzyl, C6H5CH2"},
    {"Bz", "C7H5O", "benzoyl, C6H5CO"},
    {"Boc", "C5H9O2", "tert-butoxycarbonyl, (CH3)3COCO"},
    {"Cbz", "C8H7O2", "benzyloxycarbonyl, C6H5CH2OCO"},
    {"Ms", "CH3SO2", "mesyl (methanesulfonyl)"},
    {"Tf", "CF3SO2", "triflyl (trifluoromethanesulfonyl)"},
};

// The abbreviation with this name, or null.
const GroupAbbreviation *FindGroupAbbreviation(std::string_view name);

// Whether an abbreviation starts with these two characters, for a quick look before the
// search; a table by the characters' codes below 128.
struct AbbreviationStarts {
    bool present[128][128] = {};
    constexpr AbbreviationStarts() {
        for (const GroupAbbreviation &abbreviation : kGroupAbbreviations)
            present[int(abbreviation.name[0])][int(abbreviation.name[1])] = true;
    }
    bool operator()(char first, char second) const {
        const unsigned a = static_cast<unsigned char>(first),
                       b = static_cast<unsigned char>(second);
        return a < 128 && b < 128 && present[a][b];
    }
};
inline constexpr AbbreviationStarts MayStartGroupAbbreviation;
