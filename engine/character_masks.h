// The kinds of the characters of a short text as bit masks, one bit a character (bit i for
// text[i]), found sixteen characters at a time. The one pass reads a formula's tokens from
// them: where each token begins is known before any symbol is looked up, so the tokens'
// lookups do not wait on one another.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct CharacterMasks {
    uint64_t upper = 0; // "A".."Z"
    uint64_t lower = 0; // "a".."z"
    uint64_t digit = 0; // "0".."9"
    uint64_t open = 0;  // "("
    uint64_t close = 0; // ")"
    uint64_t other = 0; // anything else within the text
};

// The masks of text[0..size), size at most 16 x kChunks (2 or 4); 16 x kChunks bytes at text
// must be readable. Always inline: returned from a call, the masks would go through memory.
template <int kChunks = 4>
[[gnu::always_inline]] inline CharacterMasks MaskCharacters(const unsigned char *text,
                                                            size_t size) {
    static_assert(kChunks >= 1 && kChunks <= 4);
    CharacterMasks masks;
    const uint64_t within = size >= 64 ? ~uint64_t(0) : (uint64_t(1) << size) - 1;
#if defined(__SSE2__)
    for (int chunk = 0; chunk < kChunks; ++chunk) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + 16 * chunk));
        // A range in one signed comparison: moved so that its first code is the smallest
        // signed byte, the range is what lies below the smallest plus its length.
        const auto range = [&v](char first, char last) {
            const __m128i moved = _mm_add_epi8(v, _mm_set1_epi8(char(-128 - first)));
            return _mm_cmplt_epi8(moved, _mm_set1_epi8(char(-128 + (last - first + 1))));
        };
        const auto bits = [chunk](__m128i m) {
            return uint64_t(uint32_t(_mm_movemask_epi8(m))) << (16 * chunk);
        };
        masks.upper |= bits(range('A', 'Z'));
        masks.lower |= bits(range('a', 'z'));
        masks.digit |= bits(range('0', '9'));
        masks.open |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('(')));
        masks.close |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(')')));
    }
    masks.upper &= within;
    masks.lower &= within;
    masks.digit &= within;
    masks.open &= within;
    masks.close &= within;
#else
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        const uint64_t bit = uint64_t(1) << i;
        masks.upper |= (c >= 'A' && c <= 'Z') ? bit : 0;
        masks.lower |= (c >= 'a' && c <= 'z') ? bit : 0;
        masks.digit |= (c >= '0' && c <= '9') ? bit : 0;
        masks.open |= c == '(' ? bit : 0;
        masks.close |= c == ')' ? bit : 0;
    }
#endif
    masks.other = within & ~(masks.upper | masks.lower | masks.digit | masks.open | masks.close);
    return masks;
}
