// The English names of the elements, for messages that name what a symbol was read as.
#pragma once

// Atomic numbers 1 to 118; ElementNames[z - 1] is the name of element z.
inline constexpr int NAMED_ELEMENT_COUNT = 118;
extern const char *const ElementNames[NAMED_ELEMENT_COUNT];
