#include "cli/shortest_texts.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Shortest(double value) {
    char text[40];
    return std::string(text, size_t(FormatShortest(value, text)));
}

std::string Looked(ShortestTexts &texts, double value) {
    char out[64];
    return std::string(out, texts.Write(out, value));
}

// The texts kept give the texts made, whatever was kept before in their place: fresh entries,
// values met again, values that share an entry and push each other out (many more values than
// entries), 0.0 before anything was kept, and texts too long to keep.
TEST(ShortestTexts, GiveTheShortestTextWhateverWasKept) {
    ShortestTexts texts;
    EXPECT_EQ(Looked(texts, 0.0), "0");
    std::mt19937_64 random(7);
    std::vector<double> values;
    for (int i = 0; i < 60000; ++i) // element totals: a mass times a count, and sums of them
        values.push_back(15.9994 * double(1 + random() % 500) + 1.00794 * double(random() % 3));
    values.push_back(1.2345678901234567e-300);
    values.push_back(-1.2345678901234567e-300); // 24 characters
    values.push_back(-0.0);
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < values.size(); i += 1 + size_t(round))
            ASSERT_EQ(Looked(texts, values[i]), Shortest(values[i])) << values[i];
}

} // namespace
