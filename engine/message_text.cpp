/*
 * Builds the text pieces of the engine's formula messages: concatenation, quoting, and a readable
 * name for one byte or UTF-8 character of a formula, which CharacterAt builds from Cat and Quoted.
 */
#include "engine/message_text.h"

#include <cstdint>
#include <cstdio>

std::string Cat(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (std::string_view piece : pieces) out.append(piece);
    return out;
}

std::string Quoted(std::string_view text) {
    return Cat({"\"", text, "\""});
}

std::string CharacterAt(std::string_view formula, size_t at) {
    const unsigned char c = static_cast<unsigned char>(formula[at]);
    char text[48];
    if (c == ' ') return "space";
    if (c > ' ' && c < 0x7F) return Quoted(formula.substr(at, 1));
    // A well-formed two- to four-byte UTF-8 sequence.
    const int length = c >= 0xC2 && c <= 0xDF   ? 2
                       : c >= 0xE0 && c <= 0xEF ? 3
                       : c >= 0xF0 && c <= 0xF4 ? 4
                                                : 0;
    // The whole sequence must lie within the formula; a lead byte too near the end is named as a
    // byte.
    if (length > 0 && at + length <= formula.size()) {
        // The lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four; e.g. C2
        // B7 gives 0x02, then (0x02 << 6) | 0x37 = 0xB7.
        uint32_t code = c & (0x7F >> (length + 1));
        bool wellFormed = true;
        for (int k = 1; k < length && wellFormed; ++k) {
            const unsigned char next = static_cast<unsigned char>(formula[at + k]);
            wellFormed = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong encodings fall below the smallest code point of their length and are rejected,
        // as are surrogates.
        const uint32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (wellFormed && code >= lowest[length] && code <= 0x10FFFF &&
            (code < 0xD800 || code > 0xDFFF)) {
            std::snprintf(text, sizeof text, " (U+%04X)", static_cast<unsigned>(code));
            return Cat({Quoted(formula.substr(at, length)), text});
        }
    }
    // Any other byte, including a broken or overlong sequence's first byte.
    std::snprintf(text, sizeof text, "byte 0x%02X", c);
    return text;
}
