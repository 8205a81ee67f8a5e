#include "cli/element_texts.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Shortest(double value) {
    char text[40];
    return std::string(text, size_t(FormatShortest(value, text)));
}

struct Case {
    int element;
    double average, exact;
};

// The texts kept give the texts made, whatever was kept before in their place: fresh entries,
// pairs met again, pairs that share an entry and push each other out (many more pairs than
// entries), the same totals under another element or with another exact total, 0.0 before
// anything was kept, and texts too long to keep.
TEST(ElementTexts, GiveTheTextsMadeWhateverWasKept) {
    const SymbolLead *leads = SymbolLeadsOf(kClassicData);
    const auto made = [&](const Case &c) {
        return "\"" + std::string(kClassicData.elementSymbols[c.element]) + "\":[" +
               Shortest(c.average) + "," + Shortest(c.exact) + "]";
    };
    // Four entries, so that pairs share an entry whatever they differ in; and the batch's.
    ElementTexts few(2), many;
    ElementTexts *texts = &few;
    const auto looked = [&](const Case &c) {
        char out[ElementTexts::kMostWritten];
        return std::string(out, texts->Write(out, leads[c.element], c.element, c.average, c.exact));
    };
    std::vector<Case> cases = {{0, 0.0, 0.0},
                               {7, 15.9994, 15.99491464},
                               {25, 15.9994, 15.99491464},
                               {7, 15.9994, 15.9949146},
                               {101, 1.2345678901234567e-300, -0.0},
                               {101, -1.2345678901234567e-300, -1.2345678901234567e-300}};
    for (int element = 0; element < 103; ++element) // the same totals for every element
        cases.push_back({element, 12.011, 12.0});
    for (int k = 0; k < 20; ++k) { // the same average with another exact, and the reverse
        cases.push_back({5, 12.011, 12.0 + k * 0.001});
        cases.push_back({5, 12.0 + k * 0.001, 12.0});
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) { // element totals: a mass times a count, and sums of them
        const int element = int(random() % 103);
        const double atoms = double(1 + random() % 500), more = double(random() % 3);
        cases.push_back(
            {element, 15.9994 * atoms + 1.00794 * more, 15.99491464 * atoms + 1.007825032 * more});
    }
    for (ElementTexts *kept : {&few, &many}) {
        texts = kept;
        for (int round = 0; round < 3; ++round)
            for (size_t i = 0; i < cases.size(); i += 1 + size_t(round))
                ASSERT_EQ(looked(cases[i]), made(cases[i]))
                    << cases[i].element << " " << cases[i].average << " " << cases[i].exact;
    }
}

} // namespace
