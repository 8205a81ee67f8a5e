// Fixed-point text of a double with the calculator's own rounding: the value is first rounded
// to 16 significant digits (halves up, from its exact binary value), and the requested
// decimals are then taken from those digits, halves up again. So 1.005 (stored just below)
// gives "1.01", and digits past the 16th significant one print as zeros.
#pragma once

// Longest text: 309 integer digits of the largest double, the point and the decimals.
inline constexpr int kMaxNumberText = 330;

// Writes the text and a terminating NUL to out (at least kMaxNumberText bytes, decimals at
// most 17) and returns its length.
int FormatFixed(double value, int decimals, char *out);

// The shortest text that reads back as the same double, exactly as std::to_chars(first, last,
// value) writes it (fixed or scientific, whichever is shorter; the closest of the shortest).
// Writes at most 32 bytes, no NUL, and returns the length. Quick for the calculator's figures
// (10^-3 to 10^15), for the machine-readable forms that give each total as a number.
int FormatShortest(double value, char *out);
