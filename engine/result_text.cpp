#include "engine/result_text.h"

#include "engine/number_format.h"
#include "platform/kernel/resources.h"
#include "resources/resources.h"

namespace {

// Loaded with the capacity the result field's text has always been read with.
constexpr INT16 kErrorCapacity = 255;

} // namespace

SymbolLeads::SymbolLeads() : of() {
    for (int slot = 0; slot < kDataSetCount; ++slot)
        for (int e = 0; e < kDataSets[slot]->elementCount; ++e) {
            const char *symbol = kDataSets[slot]->elementSymbols[e];
            const bool two = symbol[1] != '\0';
            of[slot][e] = {{symbol[0], two ? symbol[1] : ' ', ' ', char(two ? 3 : 2)}};
        }
}

const SymbolLeads kSymbolLeads;

int LoadErrorText(HINSTANCE instance, char *text) {
    return LoadString(instance, IDS_ERROR, text, kErrorCapacity);
}

namespace {

// The text with `elementCount` elements named by `leads`, a constant count for the classic
// table.
inline int FormatResult(const MassOutcome &outcome, bool percent, bool exact, int elementCount,
                        const SymbolLead *leads, HINSTANCE instance, char *text) {
    if (outcome.Ok == 0) return LoadErrorText(instance, text);
    if (percent) {
        // The elements with a total above 0.0, gathered without a branch: a branch on each
        // of the 103 totals would be mispredicted at every element listed.
        const auto positive = [&outcome, elementCount](auto visit) {
            int listed[kMaxElementCount], count = 0;
            for (int e = 0; e < elementCount; ++e) {
                listed[count] = e;
                count += outcome.ElementTotals[e] > 0.0;
            }
            for (int i = 0; i < count; ++i) visit(listed[i]);
        };
        return FormatPercentList(outcome.ElementTotals, outcome.GrandTotal, positive, leads, text);
    }
    return FormatFixed(outcome.GrandTotal, exact ? 9 : 2, text);
}

} // namespace

int FormatResultText(const MassOutcome &Outcome, int16_t PercentFlag, int16_t ExactFlag,
                     HINSTANCE Instance, char *Text) {
    return FormatResult(Outcome, PercentFlag == 1, ExactFlag == 1, ELEMENT_COUNT,
                        SymbolLeadsOf(kClassicData), Instance, Text);
}

int FormatResultTextWith(const DataSet &set, const MassOutcome &outcome, bool percent, bool exact,
                         HINSTANCE instance, char *text) {
    if (&set == &kClassicData)
        return FormatResultText(outcome, int16_t(percent), int16_t(exact), instance, text);
    return FormatResult(outcome, percent, exact, set.elementCount, SymbolLeadsOf(set), instance,
                        text);
}
