#include "engine/result_text.h"

#include <bit>

#include "engine/number_format.h"
#include "platform/kernel/resources.h"
#include "resources/resources.h"

namespace {

// Loaded with the capacity the result field's text has always been read with.
constexpr INT16 kErrorCapacity = 255;

// An element's share: the product with 100.0 rounded first, then the quotient.
double PercentOf(double total, double grandTotal) {
    return (total * 100.0) / grandTotal;
}

// Writes "symbol percent " and a NUL into entry (kPercentEntrySize bytes); returns the length.
int FormatPercentEntry(char *entry, int element, double percent) {
    const char *symbol = SymbolTable[element];
    int length = 0;
    entry[length++] = symbol[0];
    if (symbol[1] != '\0') entry[length++] = symbol[1];
    entry[length++] = ' ';
    length += FormatFixed(percent, 2, entry + length);
    entry[length++] = ' ';
    entry[length] = '\0';
    return length;
}

} // namespace

int FormatPercentList(const double *elementTotals, const ElementSet &candidates, double grandTotal,
                      char *text) {
    // All the divisions first, then the texts: independent of each other, the divisions
    // overlap instead of each text waiting for its own.
    int elements[ELEMENT_COUNT], count = 0;
    double percents[ELEMENT_COUNT];
    for (int word = 0; word < 2; ++word)
        for (uint64_t bits = candidates[word]; bits != 0; bits &= bits - 1) {
            const int e = word * 64 + std::countr_zero(bits); // atomic-number order
            if (!(elementTotals[e] > 0.0)) continue;
            elements[count] = e;
            percents[count++] = PercentOf(elementTotals[e], grandTotal);
        }
    int length = 0;
    text[0] = '\0';
    for (int i = 0; i < count; ++i) {
        // Formatted in place while a whole entry of any size still fits behind it. Every
        // percent is at most 100.00, so all 103 entries fit.
        if (length + kPercentEntrySize > RESULT_TEXT_SIZE) break;
        length += FormatPercentEntry(text + length, elements[i], percents[i]);
    }
    return length;
}

int LoadErrorText(HINSTANCE instance, char *text) {
    return LoadString(instance, IDS_ERROR, text, kErrorCapacity);
}

int FormatResultText(const MassOutcome &Outcome, int16_t PercentFlag, int16_t ExactFlag,
                     HINSTANCE Instance, char *Text) {
    if (Outcome.Ok == 0) return LoadErrorText(Instance, Text);
    if (PercentFlag == 1)
        return FormatPercentList(Outcome.ElementTotals, kEveryElement, Outcome.GrandTotal, Text);
    return FormatFixed(Outcome.GrandTotal, ExactFlag == 1 ? 9 : 2, Text);
}
