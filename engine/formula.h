// The types shared by the scanner, the evaluator and the result text.
#pragma once

#include <cstdint>

#include "data/data_set.h"

// A formula is at most this many characters; its buffer holds it and the terminating NUL.
inline constexpr int MAX_FORMULA_LENGTH = 254;
inline constexpr int FORMULA_BUFFER_SIZE = 256;

// Token codes: 0..102 an ElementIndex; 103..114 parentheses and digits (their SymbolTable
// index); 1001 and above an isotope, (symbol index + 1) x 1000 + mass number. A data set with
// elements after lawrencium gives them their symbol indices, 115 and up (data/data_set.h).
using Token = int32_t;
inline constexpr Token TOKEN_OPEN_PAREN = 103;
inline constexpr Token TOKEN_CLOSE_PAREN = 104;
inline constexpr Token TOKEN_DIGIT_0 = 105;
inline constexpr Token TOKEN_DIGIT_9 = 114;
inline constexpr Token TOKEN_FIRST_ISOTOPE = 1001;
inline constexpr Token TOKEN_CONSUMED = -1; // written by the evaluator only
inline constexpr Token TOKEN_UNKNOWN = -2;
inline constexpr Token TOKEN_BAD_ISOTOPE = -1000;

inline constexpr int MAX_TOKENS = 512;

struct TokenList {
    int16_t LastIndex; // -1 when empty
    Token Tokens[MAX_TOKENS];
};

// Counts and multipliers are 16-bit; anything written above this makes the formula an error.
inline constexpr int32_t MAX_COUNT = 32767;

struct MassOutcome {
    int16_t Ok; // 1 valid, 0 in error (then the totals are not meaningful)
    double GrandTotal;
    // By element index; room for every set's elements, 0.0 past the set's own.
    double ElementTotals[kMaxElementCount];
};
