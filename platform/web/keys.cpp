/*
 * Turns a browser KeyboardEvent's key and code strings into the layer's virtual-key codes and into
 * typed text. VirtualKeyOf checks these in order: a single Latin letter in key, or a digit in key
 * when it comes from a Digit key; then the code patterns for letters, digits, numpad digits and F1
 * to F12; then the table of named places. TypedText passes key through only when it is one
 * printable character and no command modifier is held.
 */
#include "platform/web/keys.h"

#include <cstring>

#include "platform/windows.h"

namespace platform::web {

namespace {

// Codes the layer's own headers do not name, as the 16-bit platform numbers them.
constexpr WORD kPause = 0x13, kCapital = 0x14, kSnapshot = 0x2C, kLeftWin = 0x5B, kRightWin = 0x5C,
               kApps = 0x5D, kNumpad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D,
               kDecimal = 0x6E, kDivide = 0x6F, kNumLock = 0x90, kScroll = 0x91;

// Pairs a code string with its virtual key; VirtualKeyOf matches code against it exactly, case
// included.
struct KeyPair {
    const char *code;
    WORD virtualKey;
};

// By the key's place (KeyboardEvent.code).
constexpr KeyPair kKeys[] = {
    {"Backspace", VK_BACK},
    {"Tab", VK_TAB},
    {"Enter", VK_RETURN},
    {"NumpadEnter", VK_RETURN},
    {"Escape", VK_ESCAPE},
    {"Space", VK_SPACE},
    {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},
    {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},
    {"AltRight", VK_MENU},
    {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},
    {"End", VK_END},
    {"Home", VK_HOME},
    {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},
    {"Insert", VK_INSERT},
    {"Delete", VK_DELETE},
    {"Pause", kPause},
    {"CapsLock", kCapital},
    {"PrintScreen", kSnapshot},
    {"MetaLeft", kLeftWin},
    {"MetaRight", kRightWin},
    {"ContextMenu", kApps},
    {"NumpadMultiply", kMultiply},
    {"NumpadAdd", kAdd},
    {"NumpadSubtract", kSubtract},
    {"NumpadDecimal", kDecimal},
    {"NumpadDivide", kDivide},
    {"NumLock", kNumLock},
    {"ScrollLock", kScroll},
    // The punctuation keys of a US keyboard.
    {"Semicolon", 0xBA},
    {"Equal", 0xBB},
    {"Comma", 0xBC},
    {"Minus", 0xBD},
    {"Period", 0xBE},
    {"Slash", 0xBF},
    {"Backquote", 0xC0},
    {"BracketLeft", 0xDB},
    {"Backslash", 0xDC},
    {"BracketRight", 0xDD},
    {"Quote", 0xDE},
};

bool StartsWith(const char *text, const char *prefix) {
    // strncmp stops at text's terminator, so a text shorter than the prefix fails without being
    // read past its end.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The number of UTF-8 characters in text, counting lead bytes.
size_t Characters(const char *text) {
    size_t count = 0;
    for (; *text != '\0'; ++text)
        if ((static_cast<unsigned char>(*text) & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace

WORD VirtualKeyOf(const char *key, const char *code) {
    // For a one-character key, a lower-case letter gives its capital, so "q" gives 'Q' whatever
    // the code is, and the letter follows the layout.
    if (key[0] != '\0' && key[1] == '\0') {
        char c = key[0];
        if (c >= 'a' && c <= 'z') return static_cast<WORD>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') return static_cast<WORD>(c);
        // A digit in key counts only on a Digit key, so numpad digits fall through to their Numpad
        // codes.
        if (c >= '0' && c <= '9' && StartsWith(code, "Digit")) return static_cast<WORD>(c);
    }
    // "KeyA".."KeyZ", "Digit0".."Digit9", "F1".."F12", "Numpad0".."Numpad9".
    if (StartsWith(code, "Key") && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0')
        return static_cast<WORD>(code[3]);
    if (StartsWith(code, "Digit") && code[5] >= '0' && code[5] <= '9' && code[6] == '\0')
        return static_cast<WORD>(code[5]);
    if (StartsWith(code, "Numpad") && code[6] >= '0' && code[6] <= '9' && code[7] == '\0')
        return static_cast<WORD>(kNumpad0 + (code[6] - '0'));
    if (code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
        // "F9" gives 9 and "F11" gives 11; "F13" gives 13, which the range check refuses, and
        // "F1x" gives 0.
        int number = code[2] == '\0' ? code[1] - '0'
                     : (code[2] >= '0' && code[2] <= '9' && code[3] == '\0')
                         ? (code[1] - '0') * 10 + (code[2] - '0')
                         : 0;
        if (number >= 1 && number <= 12) return static_cast<WORD>(VK_F1 + number - 1);
    }
    for (const KeyPair &pair : kKeys)
        if (std::strcmp(pair.code, code) == 0) return pair.virtualKey;
    // A key that neither the patterns nor the table know gives 0.
    return 0;
}

std::string TypedText(const char *key, bool ctrl, bool alt, bool meta) {
    // Ctrl alone, Alt alone, or Meta types nothing; Ctrl and Alt together pass.
    if (meta || ctrl != alt) return {};
    if (key[0] == '\0' || Characters(key) != 1) return {};
    // Control characters and DEL type nothing.
    if (static_cast<unsigned char>(key[0]) < 0x20 || key[0] == 0x7F) return {};
    return key;
}

} // namespace platform::web
