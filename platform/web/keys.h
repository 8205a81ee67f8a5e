// The page's keyboard events as the layer's keys and typed text.
#pragma once

#include <string>

#include "platform/kernel/types.h"

namespace platform::web {

// The virtual key of a KeyboardEvent's `key` and `code`: the character a letter or digit key
// makes where it is a Latin one, else the key's place on a US keyboard (so that Ctrl+C still
// copies on any layout); 0 for a key the layer has no code for.
WORD VirtualKeyOf(const char *key, const char *code);

// The text a key types: its `key` when that is one character (not a named key such as
// "Enter") and no command modifier is held (Ctrl or Alt alone, Meta; Ctrl with Alt is AltGr on
// some systems and types). Empty otherwise.
std::string TypedText(const char *key, bool ctrl, bool alt, bool meta);

} // namespace platform::web
