// The whole calculation on any bytes: the first byte picks the options and the data set, the
// rest is the formula. The text must have the shape of a result, and the one-pass evaluation
// (of a copy and of the formula where it lies) and the full engine must agree on it. With the
// 2021 set and the fifth bit, the formula's ion (M+H) and isotope pattern too, for formulas of
// up to 40 atoms at a resolution of 0.5 u: the m/z from the masses, the pattern's shape and
// its self-check.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/quick_evaluator.h"
#include "fuzz/result_shape.h"
#include "resources/resources.h"

namespace {

void Fail(const char *what, std::string_view formula) {
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, int(formula.size()), formula.data());
    std::abort();
}

void CheckIonAndPattern(std::string_view formula) {
    const Reading reading = ReadFormula(formula, true, kData2021);
    int64_t atoms = 0;
    for (const AtomCount &count : reading.counts) atoms += count.atoms;
    if (!reading.ok || atoms > 40) return;
    MassSpectrumOptions options;
    options.data = &kData2021;
    options.ion.adduct = FindAdduct("M+H");
    options.pattern = true;
    // Nominal masses: the same code as the default resolution, a hundred times less work for
    // the fine structure of elements with many isotopes (seconds under the sanitizers).
    options.patternOptions.resolution = 0.5;
    const MassSpectrumResult result = CalculateMassSpectrum(formula, options);
    // Without atoms there is no ion; a pattern may be too large to compute, and says so.
    if (!result.ok) {
        if (atoms > 0 && !result.ion.ok) Fail("no ion", formula);
        if (atoms > 0 && result.error.message.find("too large") == std::string::npos)
            Fail("no pattern", formula);
        return;
    }
    const double expected = MassToCharge(result.exactMass + kData2021.exactMass[0], 1);
    if (result.ion.exactMz != expected) Fail("m/z not from the mass", formula);
    const IsotopePattern &pattern = result.pattern;
    if (!pattern.consistent || pattern.peaks.empty()) Fail("pattern self-check", formula);
    bool largest = false;
    for (size_t i = 0; i < pattern.peaks.size(); ++i) {
        const IsotopePeak &peak = pattern.peaks[i];
        if (!(peak.intensity >= 0.01 && peak.intensity <= 100.0)) Fail("intensity", formula);
        if (i > 0 && !(peak.mz > pattern.peaks[i - 1].mz)) Fail("peaks out of order", formula);
        largest = largest || (peak.intensity == 100.0 && peak.mz == pattern.mostAbundantMz);
    }
    if (!largest) Fail("most abundant peak", formula);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    static const HINSTANCE instance = RegisterModule(QuorvaneResources);
    CalculationOptions options;
    options.translate = (data[0] & 1) != 0;
    options.exact = ((data[0] >> 1) & 1) != 0;
    options.percent = ((data[0] >> 2) & 1) != 0;
    options.data = kDataSets[(data[0] >> 3) & 1];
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
    // Read where it lies, followed by its own bytes (small letters, digits, a parenthesis
    // that would change the reading if taken in): the same text as from a copy.
    std::string lying(formula);
    while (lying.size() < formula.size() + kQuickReadAhead)
        lying += formula.empty() ? "a" : formula;
    char inPlace[RESULT_TEXT_SIZE];
    bool plain;
    const std::string_view inPlaceText(
        inPlace, size_t(CalculateResultTextWithPlain(std::string_view(lying.data(), formula.size()),
                                                     options, instance, inPlace, plain, true)));
    if (inPlaceText != quickText) {
        std::fprintf(stderr, "in place \"%.*s\" and copied \"%.*s\" differ\n",
                     int(inPlaceText.size()), inPlaceText.data(), int(quickText.size()),
                     quickText.data());
        std::abort();
    }
    if (!IsResultText(fullText, options.exact, options.percent, *options.data)) {
        std::fprintf(stderr, "not a result text: \"%.*s\"\n", int(fullText.size()),
                     fullText.data());
        std::abort();
    }
    if (!IsReadableFormula(formula) && fullText != "Error") std::abort();
    if (options.data == &kData2021 && ((data[0] >> 4) & 1) != 0) CheckIonAndPattern(formula);
    return 0;
}
