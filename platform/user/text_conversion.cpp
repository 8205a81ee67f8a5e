#include "platform/user/text_conversion.h"

#include <cstdint>

namespace platform {

namespace {

struct Lead {
    int length;              // of the whole sequence; 0 for a byte that starts none
    unsigned char low, high; // the range of the second byte
    uint32_t bits;           // the payload of the lead byte
};

// The well-formed byte sequences of UTF-8: the second byte's range depends on the lead, which
// is how overlong forms, surrogates and code points above U+10FFFF are ruled out.
Lead LeadOf(unsigned char byte) {
    if (byte < 0x80) return {1, 0, 0, byte};
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF, byte & 0x1Fu};
    if (byte == 0xE0) return {3, 0xA0, 0xBF, 0};
    if (byte == 0xED) return {3, 0x80, 0x9F, 0xD};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF, byte & 0x0Fu};
    if (byte == 0xF0) return {4, 0x90, 0xBF, 0};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF, byte & 0x07u};
    if (byte == 0xF4) return {4, 0x80, 0x8F, 4};
    return {0, 0, 0, 0}; // a continuation byte, C0, C1 or F5..FF
}

} // namespace

std::string Utf8FromText(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string TextFromUtf8(const std::string &utf8) {
    std::string out;
    out.reserve(utf8.size());
    const size_t size = utf8.size();
    for (size_t i = 0; i < size;) {
        const Lead lead = LeadOf(static_cast<unsigned char>(utf8[i++]));
        if (lead.length == 0) {
            out += '?';
            continue;
        }
        uint32_t code = lead.bits;
        int taken = 1;
        for (; taken < lead.length && i < size; ++taken, ++i) {
            const unsigned char next = static_cast<unsigned char>(utf8[i]);
            const unsigned char low = taken == 1 ? lead.low : 0x80;
            const unsigned char high = taken == 1 ? lead.high : 0xBF;
            if (next < low || next > high) break; // this byte begins what follows
            code = (code << 6) | (next & 0x3Fu);
        }
        out += taken == lead.length && code <= 0xFF ? static_cast<char>(code) : '?';
    }
    return out;
}

} // namespace platform
