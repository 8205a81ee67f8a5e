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
        if (!(outcome.ElementTotals[e] > 0.0)) continue;
        char entry[PERCENT_ENTRY_SIZE];
        const int entryLength =
            FormatPercentEntry(entry, e, PercentOf(outcome.ElementTotals[e], outcome.GrandTotal));
        // Every percent is at most 100.00, so all 103 entries fit; never write past the end.
        if (length + entryLength >= RESULT_TEXT_SIZE) break;
        lstrcat(text + length, entry);
        length += entryLength;
    }
    return length;
}

} // namespace

int FormatPercentEntry(char *Entry, int Element, double Percent) {
    const char *symbol = SymbolTable[Element];
    int length = 0;
    Entry[length++] = symbol[0];
    if (symbol[1] != '\0') Entry[length++] = symbol[1];
    Entry[length++] = ' ';
    length += FormatFixed(Percent, 2, Entry + length);
    Entry[length++] = ' ';
    Entry[length] = '\0';
    return length;
}

int LoadErrorText(HINSTANCE Instance, char *Text) {
    return LoadString(Instance, IDS_ERROR, Text, kErrorCapacity);
}

int FormatResultText(const MassOutcome &Outcome, int16_t PercentFlag, int16_t ExactFlag,
                     HINSTANCE Instance, char *Text) {
    if (Outcome.Ok == 0) return LoadErrorText(Instance, Text);
    if (PercentFlag == 1) return FormatPercentList(Outcome, Text);
    return FormatFixed(Outcome.GrandTotal, ExactFlag == 1 ? 9 : 2, Text);
}
