// The texts of a JSON line's elements, "symbol":[average total,exact total], kept by the
// element and the bits of its two totals. An element's totals are its masses times its atoms,
// and the same few thousand pairs come back formula after formula (in a realistic batch of
// 200,000 formulas, 17,800 distinct ones among 1.1 million): looked up, an element costs a
// few loads and one copy instead of two shortest-digits searches or two lookups.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "engine/number_format.h"
#include "engine/result_text.h"

class ElementTexts {
public:
    // The most bytes Write writes (its copy of a kept text included).
    static constexpr size_t kMostWritten = 96;

    // 2^indexBits entries (fewer only for tests), in zeroed memory, which the system maps as it
    // is first touched: a short batch pays for the few entries it uses. An entry of length 0
    // holds nothing. Each entry on a cache line of its own: calloc's memory is aligned for
    // less, so one entry more is taken and the first whole line used.
    explicit ElementTexts(int indexBits = kIndexBits)
        : shift_(64 - indexBits),
          memory_(std::calloc((size_t(1) << indexBits) + 1, sizeof(Entry))) {
        if (memory_ == nullptr) throw std::bad_alloc();
        const uintptr_t start = reinterpret_cast<uintptr_t>(memory_.get());
        entries_ = reinterpret_cast<Entry *>((start + alignof(Entry) - 1) & ~(alignof(Entry) - 1));
    }

    // Asks for the entry to be loaded, ahead of its Write: a lookup in 2 MB waits for memory
    // more often than not.
    void Prefetch(int element, double average, double exact) const {
        __builtin_prefetch(&EntryOf(element, Bits(average), Bits(exact)));
    }

    // Writes "symbol":[average,exact] at out, the symbol from its percent-list lead and each
    // total as FormatShortest gives it; returns the end.
    char *Write(char *out, const SymbolLead &lead, int element, double average, double exact) {
        const uint64_t averageBits = Bits(average), exactBits = Bits(exact);
        Entry &entry = EntryOf(element, averageBits, exactBits);
        if (entry.average != averageBits || entry.exact != exactBits || entry.element != element ||
            entry.length == 0) {
            char text[kMostWritten];
            const int length = Make(text, lead, average, exact);
            if (length > int(sizeof entry.text)) { // no figure of the calculator's
                std::memcpy(out, text, size_t(length));
                return out + length;
            }
            entry.average = averageBits;
            entry.exact = exactBits;
            entry.element = uint16_t(element);
            entry.length = uint8_t(length);
            std::memcpy(entry.text, text, sizeof entry.text);
        }
        std::memcpy(out, entry.text, sizeof entry.text);
        return out + entry.length;
    }

private:
    struct alignas(64) Entry {
        uint64_t average, exact;
        uint16_t element;
        uint8_t length;
        char text[45];
    };
    static_assert(sizeof(Entry) == 64 && sizeof(Entry::text) <= kMostWritten);
    struct Free {
        void operator()(void *memory) const { std::free(memory); }
    };

    static uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

    Entry &EntryOf(int element, uint64_t averageBits, uint64_t exactBits) const {
        const uint64_t key = averageBits ^ std::rotl(exactBits, 29) ^ uint64_t(element);
        return entries_[(key * 0x9E3779B97F4A7C15ull) >> shift_];
    }

    static int Make(char *text, const SymbolLead &lead, double average, double exact) {
        char *out = text;
        *out++ = '"';
        out = WriteSymbol(out, lead);
        std::memcpy(out, "\":[", 3);
        out += 3;
        out += FormatShortest(average, out);
        *out++ = ',';
        out += FormatShortest(exact, out);
        *out++ = ']';
        return int(out - text);
    }

    // 32,768 entries of a cache line each, 2 MB (measured: 1 MB and 4 MB were slower).
    static constexpr int kIndexBits = 15;
    int shift_;
    std::unique_ptr<void, Free> memory_;
    Entry *entries_;
};
