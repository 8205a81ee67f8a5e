// Which symbol the scanner reads at a character c followed by n. Beneath the scanner and the
// one-pass evaluation, which both include this; it includes neither.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/data_set.h"

// c + 32 for "A".."Z", c - 32 for "a".."z"; every other code, above 127 included, unchanged.
int ToLowerAscii(char c);
int ToUpperAscii(char c);

struct SymbolMatch {
    int16_t best;    // symbol index of the symbol taken (data/data_set.h)
    int16_t quality; // 0 none, 1 and 2 case-tolerant, 3 and 4 exact (4 ends the search)
};

// The symbol search itself: the set's symbols in symbol-index order, a match taken only while
// the quality held is below the match's own. Exact matches beat case-tolerant ones, which
// count only when `translate` is set and only for the first SYMBOL_COUNT symbols (elements 1
// to 103): the symbols after lawrencium match only as written.
SymbolMatch MatchSymbol(const DataSet &set, char c, char n, bool translate);

// The search depends on n only through its class: which lower-case letter, which upper-case
// letter, or anything else.
inline constexpr int kNextClasses = 53;
struct NextClassTable {
    uint8_t of[256];
    constexpr NextClassTable() : of() {
        for (int n = 0; n < 256; ++n)
            of[n] = n >= 'a' && n <= 'z'   ? uint8_t(n - 'a')
                    : n >= 'A' && n <= 'Z' ? uint8_t(26 + n - 'A')
                                           : uint8_t(52);
    }
};
inline constexpr NextClassTable kNextClass;

// A search's answer in the form the scanner uses it, packed in 16 bits (0: not searched yet).
struct RememberedMatch {
    uint16_t packed;
    bool Found() const { return (packed & 0xFF) != 0; }
    int16_t Best() const { return int16_t((packed & 0xFF) - 1); }
    int Length() const { return 1 + ((packed >> 8) & 1); }       // characters the symbol covers
    bool Translated() const { return ((packed >> 9) & 1) != 0; } // only by ignoring letter case
};

// Searches already made, one cache for each data set (by its slot) and each value of
// `translate`: 0x8000 | matched only by ignoring letter case << 9 | two characters << 8 |
// (best + 1, or 0 for none).
// Searching twice gives the same value, so relaxed atomics are all several threads need.
using RememberedSearches = std::atomic<uint16_t>[256][kNextClasses];
extern RememberedSearches RememberedSymbols[kDataSetCount][2];
uint16_t SearchAndRemember(const DataSet &set, char c, char n, bool translate);

// MatchSymbol's answer, each of the 2 x 256 x 53 distinct searches of a set made at most once.
// `remembered` is RememberedSymbols[set.slot][translate], which a loop can look up once.
inline RememberedMatch LookupSymbol(RememberedSearches &remembered, const DataSet &set, char c,
                                    char n, bool translate) {
    uint16_t packed =
        remembered[static_cast<unsigned char>(c)][kNextClass.of[static_cast<unsigned char>(n)]]
            .load(std::memory_order_relaxed);
    if (packed == 0) packed = SearchAndRemember(set, c, n, translate);
    return {packed};
}

inline RememberedMatch LookupSymbol(const DataSet &set, char c, char n, bool translate) {
    return LookupSymbol(RememberedSymbols[set.slot][translate], set, c, n, translate);
}
