// The shortest texts of the doubles a JSON batch gives lately, kept by their bits. An element's
// total is its mass times its atoms, and the same few thousand of them come back formula after
// formula (in a realistic batch, 31,000 distinct ones among 2.2 million): looked up, they cost
// a few loads instead of a shortest-digits search each.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/number_format.h"

class ShortestTexts {
public:
    ShortestTexts() : entries_(new Entry[kEntries]) {
        // Every entry a true one from the start: 0.0 and its text.
        char text[40];
        Entry zero{};
        zero.length = uint8_t(FormatShortest(0.0, text));
        std::memcpy(zero.text, text, zero.length);
        for (size_t i = 0; i < kEntries; ++i) entries_[i] = zero;
    }

    // Writes FormatShortest's text of value at out (which has room for 40 bytes); returns the
    // end of it.
    char *Write(char *out, double value) {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        Entry &entry = entries_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kIndexBits)];
        if (entry.bits != bits) {
            char text[40];
            const int length = FormatShortest(value, text);
            if (length > int(sizeof entry.text)) { // none of the calculator's figures
                std::memcpy(out, text, size_t(length));
                return out + length;
            }
            entry.bits = bits;
            std::memcpy(entry.text, text, sizeof entry.text);
            entry.length = uint8_t(length);
        }
        std::memcpy(out, entry.text, sizeof entry.text);
        return out + entry.length;
    }

private:
    struct Entry {
        uint64_t bits = 0;
        char text[23] = {};
        uint8_t length = 0;
    };
    // 16,384 entries, 512 KB: most of a batch's element totals, and within a core's L2 cache.
    static constexpr int kIndexBits = 14;
    static constexpr size_t kEntries = size_t(1) << kIndexBits;
    std::unique_ptr<Entry[]> entries_;
};
