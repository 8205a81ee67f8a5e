// The shortest texts of the doubles a JSON batch gives lately, kept by their bits. An element's
// total is its mass times its atoms, and the same few thousand of them come back formula after
// formula (in a realistic batch, 31,000 distinct ones among 2.2 million): looked up, they cost
// a few loads instead of a shortest-digits search each.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "engine/number_format.h"

class ShortestTexts {
public:
    // Zeroed memory, which the system maps as it is first touched: a short batch pays for the
    // few entries it uses. An entry of length 0 holds nothing.
    ShortestTexts() : entries_(static_cast<Entry *>(std::calloc(kEntries, sizeof(Entry)))) {
        if (entries_ == nullptr) throw std::bad_alloc();
    }

    // Asks for the entry of value to be loaded, ahead of its Write: a lookup in 2 MB waits
    // for memory more often than not.
    void Prefetch(double value) const { __builtin_prefetch(&EntryOf(value)); }

    // Writes FormatShortest's text of value at out (which has room for 40 bytes); returns the
    // end of it.
    char *Write(char *out, double value) {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        Entry &entry = EntryOf(value);
        if (entry.bits != bits || entry.length == 0) {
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
        uint64_t bits;
        char text[23];
        uint8_t length;
    };
    Entry &EntryOf(double value) const {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        return entries_.get()[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kIndexBits)];
    }
    struct Free {
        void operator()(Entry *entries) const { std::free(entries); }
    };
    // 65,536 entries, 2 MB: nearly all of a batch's element totals (95% of them found in a
    // batch of 200,000 formulas; 88% with a quarter of the entries, which made a JSON batch 10%
    // slower).
    static constexpr int kIndexBits = 16;
    static constexpr size_t kEntries = size_t(1) << kIndexBits;
    std::unique_ptr<Entry, Free> entries_;
};
