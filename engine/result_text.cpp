#include "engine/result_text.h"

#include "engine/number_format.h"
#include "platform/kernel/resources.h"
#include "platform/kernel/strings.h"
#include "resources/resources.h"

namespace {

// Loaded with the capacity the result field's text has always been read with.
constexpr INT16 kErrorCapacity = 255;

int FormatPercentList(const MassOutcome &outcome, char *text) {
    int length = 0;
    text[0] = '\0';
    for (int e = 0; e < ELEMENT_COUNT; ++e) {
        const double total = outcome.ElementTotals[e];
        if (!(total > 0.0)) continue;
        const double percent = (total * 100.0) / outcome.GrandTotal;
        char entry[MAX_NUMBER_TEXT + 8];
        const char *symbol = SymbolTable[e];
        int entryLength = 0;
        entry[entryLength++] = symbol[0];
        if (symbol[1] != '\0') entry[entryLength++] = symbol[1];
        entry[entryLength++] = ' ';
        entryLength += FormatFixed(percent, 2, entry + entryLength);
        entry[entryLength++] = ' ';
        entry[entryLength] = '\0';
        // Every percent is at most 100.00, so all 103 entries fit; never write past the end.
        if (length + entryLength >= RESULT_TEXT_SIZE) break;
        lstrcat(text + length, entry);
        length += entryLength;
    }
    return length;
}

} // namespace

int FormatResultText(const MassOutcome &Outcome, int16_t PercentFlag, int16_t ExactFlag,
                     HINSTANCE Instance, char *Text) {
    if (Outcome.Ok == 0) return LoadString(Instance, IDS_ERROR, Text, kErrorCapacity);
    if (PercentFlag == 1) return FormatPercentList(Outcome, Text);
    return FormatFixed(Outcome.GrandTotal, ExactFlag == 1 ? 9 : 2, Text);
}
