#include "engine/result_text.h"

#include "engine/number_format.h"
#include "platform/kernel/resources.h"
#include "resources/resources.h"

namespace {

// Loaded with the capacity the result field's text has always been read with.
constexpr INT16 kErrorCapacity = 255;

} // namespace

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

int LoadErrorText(HINSTANCE instance, char *text) {
    return LoadString(instance, IDS_ERROR, text, kErrorCapacity);
}

int FormatResultText(const MassOutcome &Outcome, int16_t PercentFlag, int16_t ExactFlag,
                     HINSTANCE Instance, char *Text) {
    if (Outcome.Ok == 0) return LoadErrorText(Instance, Text);
    if (PercentFlag == 1) {
        // The elements with a total above 0.0, gathered without a branch: a branch on each
        // of the 103 totals would be mispredicted at every element listed.
        const auto positive = [&Outcome](auto visit) {
            int listed[ELEMENT_COUNT], count = 0;
            for (int e = 0; e < ELEMENT_COUNT; ++e) {
                listed[count] = e;
                count += Outcome.ElementTotals[e] > 0.0;
            }
            for (int i = 0; i < count; ++i) visit(listed[i]);
        };
        return FormatPercentList(Outcome.ElementTotals, Outcome.GrandTotal, positive, Text);
    }
    return FormatFixed(Outcome.GrandTotal, ExactFlag == 1 ? 9 : 2, Text);
}
