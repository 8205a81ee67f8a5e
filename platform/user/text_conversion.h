// The program's texts are 8-bit (ISO 8859-1: each byte is the character of that code); the
// desktop speaks UTF-8. Text from a backend (the clipboard, typed text) comes in through
// TextFromUtf8, text for the desktop goes out through Utf8FromText.
#pragma once

#include <string>

namespace platform {

// Every character of the 8-bit text as UTF-8.
std::string Utf8FromText(const std::string &text);

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF, every continuation
// byte checked) to 8-bit text. A character up to U+00FF keeps its code; a valid character
// above that becomes one '?', and so does each maximal ill-formed part of a sequence (the
// longest start of a valid sequence that is there, or else one byte), so every other
// character stays where it was and no byte can change how its neighbours are read.
std::string TextFromUtf8(const std::string &utf8);

} // namespace platform
