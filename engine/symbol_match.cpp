/*
 * Finds the symbol the scanner reads at a character and its successor, and stores each answer in a
 * shared table by data set slot, translate flag, character and class of the successor, so each
 * distinct search runs once.
 */
#include "engine/symbol_match.h"

#include <atomic>

#include "platform/kernel/strings.h"

int ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

int ToUpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}

SymbolMatch MatchSymbol(const DataSet &set, char c, char n, bool translate) {
    const bool nextIsLower = n >= 'a' && n <= 'z';
    const char lowerNext = static_cast<char>(ToLowerAscii(n));
    const char upperCurrent = static_cast<char>(ToUpperAscii(c));
    const char candidate[3] = {c, n, '\0'}; // the one-character text c when n is the NUL

    SymbolMatch match{0, 0};
    // A later symbol replaces the match only with a strictly higher quality, so among equals the
    // lowest symbol index wins; a 4 ends the loop.
    for (int16_t i = 0; i < set.symbolCount && match.quality < 4; ++i) {
        const char *symbol = set.symbols[i];
        const bool tolerant = translate && i < SYMBOL_COUNT;
        if (symbol[1] != '\0') {
            if (lstrcmp(candidate, symbol) == 0) {
                match = {i, 4};
            } else if (tolerant && symbol[0] == upperCurrent && symbol[1] == lowerNext &&
                       match.quality < 2) {
                match = {i, 2};
            }
        } else if (c == symbol[0]) {
            // A one-letter symbol before a lower-case letter scores only 3, so a two-letter symbol
            // can still win: for "Co", "C" gives 3, then "Co" gives 4.
            if (match.quality < 3) match = {i, static_cast<int16_t>(nextIsLower ? 3 : 4)};
        } else if (tolerant && symbol[0] == upperCurrent && match.quality < 1) {
            match = {i, 1};
        }
    }
    return match;
}

RememberedSearches RememberedSymbols[kDataSetCount][2];

uint16_t SearchAndRemember(const DataSet &set, char c, char n, bool translate) {
    const SymbolMatch match = MatchSymbol(set, c, n, translate);
    // 0x8000 makes even a search without a match nonzero, so it is not repeated.
    uint16_t packed = 0x8000;
    if (match.quality > 0)
        packed |= uint16_t((match.quality <= 2) << 9 | (set.symbols[match.best][1] != '\0') << 8 |
                           (match.best + 1));
    RememberedSymbols[set.slot][translate][static_cast<unsigned char>(c)]
                     [kNextClass.of[static_cast<unsigned char>(n)]]
                         .store(packed, std::memory_order_relaxed);
    return packed;
}
