// Step one of the number texts: a double rounded to 16 significant decimal digits, halves up,
// judged on the exact binary value. Two ways to the same answer, kept apart so tests can hold
// them against each other.
#pragma once

#include <cstdint>

// value ~ digits x 10^(exponent - 15), with digits from 10^15 to 10^16 - 1 (0 for zero).
struct Significand {
    uint64_t digits;
    int exponent; // the decimal exponent of the first digit
};

// Exact 128-bit integer arithmetic for doubles from 10^-6 up to 10^16, where every
// number text of the calculator lies; returns false outside that range.
bool SignificandFast(double value, Significand &out);

// Any finite double >= 0: 17 correctly rounded digits decide, unless the 17th is a 5; then the
// value may sit on either side of the halfway point and its exact expansion decides.
Significand SignificandGeneral(double value);
