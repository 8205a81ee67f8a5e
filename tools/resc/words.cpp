/*
 * Shared helpers of the resc parts. Fail prints the location and message to stderr and ends the
 * process with status 1, so a failed parse never returns to its caller. SplitWords and ParseNumber
 * turn script lines into checked words and numbers. ParseFlags folds memory flag words into one
 * value. The Put functions append little-endian words, dwords and zero-terminated strings to a
 * resource's bytes.
 */
#include <cstdio>
#include <cstdlib>

#include "resc.h"

namespace resc {

void Fail(const std::string &where, const std::string &message) {
    std::fprintf(stderr, "resc: %s: %s\n", where.c_str(), message.c_str());
    std::exit(1);
}

std::vector<std::string> SplitWords(const std::string &line, const std::string &where) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        // A '\r' counts as a blank, so a line read from a CRLF file leaves no carriage return in
        // its last word.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
            words.push_back(word);
            continue;
        }
        // The loop starts just past the opening quote, and the closing quote is skipped after the
        // break.
        for (++i;; ++i) {
            if (i >= line.size()) Fail(where, "unterminated string");
            char c = line[i];
            if (c == '"') break;
            if (c != '\\') {
                word += c;
                continue;
            }
            if (++i >= line.size()) Fail(where, "unterminated escape");
            switch (line[i]) {
            case 'n': word += '\n'; break;
            case 't': word += '\t'; break;
            case '\\': word += '\\'; break;
            case '"': word += '"'; break;
            case 'x': {
                // Two hex digits must follow the x: with x at i, both i + 1 and i + 2 must lie
                // inside the line.
                if (i + 2 >= line.size()) Fail(where, "short \\x escape");
                word += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                i += 2;
                break;
            }
            default: Fail(where, std::string("unknown escape \\") + line[i]);
            }
        }
        ++i;
        words.push_back(word);
    }
    return words;
}

long ParseNumber(const std::string &text, const std::string &where, long low, long high) {
    char *end = nullptr;
    // Base 0 accepts decimal, 0x hex and leading-0 octal, so "010" reads as 8. Text such as
    // "12abc" fails because end stops short of the terminator, and empty text is rejected
    // explicitly.
    long value = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || value < low || value > high)
        Fail(where, "not a number from " + std::to_string(low) + " to " + std::to_string(high) +
                        ": " + text);
    return value;
}

int ParseFlags(const std::vector<std::string> &words, size_t first, const std::string &where) {
    int flags = 0;
    // Later words override earlier ones, so "MOVEABLE FIXED" leaves 0x0010 clear. No word clears
    // DISCARDABLE.
    for (size_t i = first; i < words.size(); ++i) {
        const std::string &word = words[i];
        if (word == "MOVEABLE")
            flags |= 0x0010;
        else if (word == "FIXED")
            flags &= ~0x0010;
        else if (word == "PURE")
            flags |= 0x0020;
        else if (word == "IMPURE")
            flags &= ~0x0020;
        else if (word == "PRELOAD")
            flags |= 0x0040;
        else if (word == "LOADONCALL")
            flags &= ~0x0040;
        else if (word == "DISCARDABLE")
            flags |= 0x1000;
        else
            Fail(where, "not a memory flag: " + word);
    }
    return flags;
}

void PutWord(std::vector<unsigned char> &out, long value) {
    // The low byte comes first: 0x1234 gives 0x34 then 0x12, and -1 gives 0xFF 0xFF.
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void PutDword(std::vector<unsigned char> &out, unsigned long value) {
    // The low word comes first, so 0x12345678 is written as 78 56 34 12.
    PutWord(out, static_cast<long>(value & 0xFFFF));
    PutWord(out, static_cast<long>((value >> 16) & 0xFFFF));
}

void PutString(std::vector<unsigned char> &out, const std::string &text) {
    // The zero byte is the only end mark, so an empty text writes a single zero.
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

} // namespace resc
