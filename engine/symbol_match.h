// Which symbol the scanner reads at a character c followed by n.
#pragma once

#include <cstdint>

struct SymbolMatch {
    int16_t best;    // SymbolTable index of the symbol taken
    int16_t quality; // 0 none, 1 and 2 case-tolerant, 3 and 4 exact (4 ends the search)
};

// The symbol search itself: all 115 symbols in table order, a match taken only while the
// quality held is below the match's own. Exact matches beat case-tolerant ones, which count
// only with TranslateFlag 1.
SymbolMatch MatchSymbol(char c, char n, int16_t TranslateFlag);

// The same answer, remembered: the search depends on n only through whether it is a lower-case
// letter, an upper-case letter (and which), or anything else, so each of the 2 x 256 x 53
// distinct searches runs at most once per process. Safe to call from several threads.
SymbolMatch LookupSymbol(char c, char n, int16_t TranslateFlag);
