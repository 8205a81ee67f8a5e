// The whole calculation on any bytes: the first byte picks the options, the rest is the
// formula. The text must have the shape of a result, and the one-pass evaluation and the full
// engine must agree on it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/engine.h"
#include "fuzz/result_shape.h"
#include "resources/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    static const HINSTANCE instance = RegisterModule(QuorvaneResources);
    CalculationOptions options;
    options.translate = (data[0] & 1) != 0;
    options.exact = ((data[0] >> 1) & 1) != 0;
    options.percent = ((data[0] >> 2) & 1) != 0;
    const std::string_view formula(reinterpret_cast<const char *>(data + 1), size - 1);

    char quick[RESULT_TEXT_SIZE], full[RESULT_TEXT_SIZE];
    const std::string_view quickText(
        quick, size_t(CalculateResultText(formula, options, instance, quick)));
    const std::string_view fullText(
        full, size_t(CalculateResultTextInFull(formula, options, instance, full)));
    if (quickText != fullText) {
        std::fprintf(stderr, "one-pass \"%.*s\" and full \"%.*s\" differ\n", int(quickText.size()),
                     quickText.data(), int(fullText.size()), fullText.data());
        std::abort();
    }
    if (!IsResultText(fullText, options.exact, options.percent)) {
        std::fprintf(stderr, "not a result text: \"%.*s\"\n", int(fullText.size()),
                     fullText.data());
        std::abort();
    }
    if (!IsReadableFormula(formula) && fullText != "Error") std::abort();
    return 0;
}
