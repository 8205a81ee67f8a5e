#include "engine/symbol_match.h"

#include <atomic>

#include "data/elements.h"
#include "engine/scanner.h"
#include "platform/kernel/strings.h"

SymbolMatch MatchSymbol(char c, char n, int16_t TranslateFlag) {
    const bool nextIsLower = n >= 'a' && n <= 'z';
    const char lowerNext = static_cast<char>(ToLowerAscii(n));
    const char upperCurrent = static_cast<char>(ToUpperAscii(c));
    const char candidate[3] = {c, n, '\0'}; // the one-character text c when n is the NUL

    SymbolMatch match{0, 0};
    for (int16_t i = 0; i < SYMBOL_COUNT && match.quality < 4; ++i) {
        const char *symbol = SymbolTable[i];
        if (symbol[1] != '\0') {
            if (lstrcmp(candidate, symbol) == 0) {
                match = {i, 4};
            } else if (TranslateFlag == 1 && symbol[0] == upperCurrent && symbol[1] == lowerNext &&
                       match.quality < 2) {
                match = {i, 2};
            }
        } else if (c == symbol[0]) {
            if (match.quality < 3) match = {i, static_cast<int16_t>(nextIsLower ? 3 : 4)};
        } else if (TranslateFlag == 1 && symbol[0] == upperCurrent && match.quality < 1) {
            match = {i, 1};
        }
    }
    return match;
}

namespace {

constexpr int kNextClasses = 53; // a..z, A..Z, anything else

int NextClass(char n) {
    if (n >= 'a' && n <= 'z') return n - 'a';
    if (n >= 'A' && n <= 'Z') return 26 + (n - 'A');
    return 52;
}

// 0 while not yet searched; otherwise 0x8000 | best << 3 | quality. Searching twice gives the
// same value, so relaxed atomics are all the threads need.
std::atomic<uint16_t> Remembered[2][256][kNextClasses];

} // namespace

SymbolMatch LookupSymbol(char c, char n, int16_t TranslateFlag) {
    std::atomic<uint16_t> &slot =
        Remembered[TranslateFlag == 1][static_cast<unsigned char>(c)][NextClass(n)];
    uint16_t packed = slot.load(std::memory_order_relaxed);
    if (packed == 0) {
        const SymbolMatch match = MatchSymbol(c, n, TranslateFlag);
        packed = static_cast<uint16_t>(0x8000 | match.best << 3 | match.quality);
        slot.store(packed, std::memory_order_relaxed);
    }
    return {static_cast<int16_t>((packed >> 3) & 0x7F), static_cast<int16_t>(packed & 7)};
}
