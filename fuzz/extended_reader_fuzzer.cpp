// The extended reader on any bytes: the first byte picks the data set and the letter-case
// option of the classic reading it is compared with, the rest is the formula. Whatever it
// reads, with counts within the formula language's limits, its Hill formula must read back in
// classic syntax with the same data set to the same atoms; every way in (the reading, the
// translation, the classic text alone, the result text) must agree on whether the text is a
// formula; and every column must lie within the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/extended_reader.h"
#include "resources/resources.h"

namespace {

void Check(bool condition, const char *what, std::string_view formula) {
    if (!condition) {
        std::fprintf(stderr, "%s: \"%.*s\"\n", what, int(formula.size()), formula.data());
        std::abort();
    }
}

std::map<std::string, int64_t> Atoms(const Reading &reading) {
    std::map<std::string, int64_t> atoms;
    for (const AtomCount &count : reading.counts) atoms[count.symbol] = count.atoms;
    return atoms;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    static const HINSTANCE instance = RegisterModule(QuorvaneResources);
    const bool translate = (data[0] & 1) != 0;
    const DataSet &set = (data[0] & 2) != 0 ? kData2021 : kClassicData;
    const std::string_view formula(reinterpret_cast<const char *>(data + 1), size - 1);
    const int last = int(formula.size()) + 1; // a column just past the text

    const ExtendedTranslation translation = TranslateExtended(formula);
    char classic[FORMULA_BUFFER_SIZE];
    const int length = WriteClassicFormula(formula, classic);
    Check(translation.ok == (length >= 0), "translations disagree", formula);
    if (translation.ok) {
        Check(std::string_view(classic, size_t(length)) == translation.classic,
              "classic texts differ", formula);
        Check(translation.classic.size() <= size_t(MAX_FORMULA_LENGTH), "classic text too long",
              formula);
        Check(translation.columnOf.size() == translation.classic.size(), "columns missing",
              formula);
        for (int column : translation.columnOf)
            Check(column >= 1 && column < last, "a byte from outside the text", formula);
    } else {
        Check(translation.error.column >= 1 && translation.error.column <= last &&
                  !translation.error.message.empty(),
              "translation error without a place or a reason", formula);
    }

    const Reading reading = ReadExtended(formula, translate, set);
    CalculationOptions options;
    options.translate = translate;
    options.data = &set;
    char text[RESULT_TEXT_SIZE];
    const std::string_view result(
        text, size_t(CalculateExtendedResultText(formula, options, instance, text)));
    Check(reading.ok == (result != "Error"), "reading and result text disagree", formula);
    Check(!reading.ok || translation.ok, "read what does not translate", formula);
    if (!reading.ok) {
        Check(reading.error.column >= 1 && reading.error.column <= last &&
                  !reading.error.message.empty(),
              "error without a place or a reason", formula);
        return 0;
    }
    for (const Diagnostic &warning : reading.warnings)
        Check(warning.column >= 1 && warning.column < last, "warning outside the text", formula);
    Check(reading.notes.size() == (translation.classic != formula ? 1u : 0u),
          "a note without a notation", formula);

    // The Hill formula is a formula of the same atoms in the formula language.
    for (const AtomCount &count : reading.counts)
        if (count.atoms > MAX_COUNT) return 0;
    const Reading back = ReadFormula(reading.hill, false, set);
    // (the 2021 set warns of elements without a standard atomic weight, the classic one of
    // nothing a Hill formula has)
    Check(back.ok && (&set != &kClassicData || back.warnings.empty()),
          "Hill formula does not read back", formula);
    Check(Atoms(back) == Atoms(reading), "Hill formula reads back to other atoms", formula);
    return 0;
}
