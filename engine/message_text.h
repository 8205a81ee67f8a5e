// The pieces of the engine's messages about a formula: quoting, and naming a character.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The pieces one after another (GCC 12 warns wrongly about chains of + on strings).
std::string Cat(std::initializer_list<std::string_view> pieces);

// The text in double quotes.
std::string Quoted(std::string_view text);

// A character of a formula, named so that a terminal shows it: a printable ASCII character in
// quotes, a well-formed UTF-8 character in quotes with its code point ("\"·\" (U+00B7)"), and
// in words a space ("space") and any other byte ("byte 0xC3").
std::string CharacterAt(std::string_view text, size_t at);
