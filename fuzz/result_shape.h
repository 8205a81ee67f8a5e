// What every result text must look like, whatever the formula: "Error", a number with the
// right decimals, or a mass-percent list whose entries are in atomic-number order with values
// from 0.00 to 100.00 (the empty list included), symbols of the data set's elements.
#pragma once

#include <string_view>

#include "data/data_set.h"

inline bool IsFixedNumber(std::string_view text, size_t decimals) {
    const size_t point = text.find('.');
    if (point == std::string_view::npos || point == 0 || text.size() - point - 1 != decimals)
        return false;
    if (point > 1 && text[0] == '0') return false; // no leading zeros
    for (size_t i = 0; i < text.size(); ++i)
        if (i != point && (text[i] < '0' || text[i] > '9')) return false;
    return true;
}

inline bool IsPercentList(std::string_view text, const DataSet &set = kClassicData) {
    int previous = -1;
    while (!text.empty()) {
        const size_t blank = text.find(' ');
        if (blank == std::string_view::npos) return false;
        const std::string_view symbol = text.substr(0, blank);
        int element = previous + 1;
        while (element < set.elementCount && symbol != set.elementSymbols[element]) ++element;
        if (element == set.elementCount) return false; // unknown, repeated or out of order
        previous = element;
        text.remove_prefix(blank + 1);
        const size_t end = text.find(' ');
        if (end == std::string_view::npos) return false;
        const std::string_view value = text.substr(0, end);
        if (!IsFixedNumber(value, 2) || value.size() > 6) return false;
        if (value.size() == 6 && value != "100.00") return false;
        text.remove_prefix(end + 1);
    }
    return true;
}

inline bool IsResultText(std::string_view text, bool exact, bool percent,
                         const DataSet &set = kClassicData) {
    if (text == "Error") return true;
    return percent ? IsPercentList(text, set) : IsFixedNumber(text, exact ? 9 : 2);
}
