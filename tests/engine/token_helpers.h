// Shared by the engine tests: scanning a text into a plain vector of token codes.
#pragma once

#include <string>
#include <vector>

#include "engine/scanner.h"

inline std::vector<Token> Scan(const std::string &text, int16_t translateFlag,
                               TokenList *list = nullptr) {
    TokenList local;
    TokenList &tokens = list ? *list : local;
    ScanFormula(text.c_str(), translateFlag, tokens);
    return std::vector<Token>(tokens.Tokens, tokens.Tokens + tokens.LastIndex + 1);
}

// The same with the symbols of a data set.
inline std::vector<Token> ScanWith(const DataSet &set, const std::string &text, bool translate) {
    TokenList tokens;
    ScanFormulaWith(set, text.c_str(), translate, tokens, nullptr);
    return std::vector<Token>(tokens.Tokens, tokens.Tokens + tokens.LastIndex + 1);
}
