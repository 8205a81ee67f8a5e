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
    if (PercentFlag == 1)
        return FormatPercentList(Outcome.ElementTotals, kEveryElement, Outcome.GrandTotal, Text);
    return FormatFixed(Outcome.GrandTotal, ExactFlag == 1 ? 9 : 2, Text);
}
