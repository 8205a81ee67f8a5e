// Isotope patterns with the 2021 set, at the default resolution (0.01 u) and threshold
// (0.01 %): small molecules, insulin, and proteins of about 66 kDa and 150 kDa.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

void BM_IsotopePattern(benchmark::State &state, const char *formula) {
    MassSpectrumOptions options;
    options.data = &kData2021;
    options.pattern = true;
    const Reading reading = ReadFormula(formula, false, kData2021);
    size_t peaks = 0;
    for (auto _ : state) {
        const IsotopePattern pattern = ComputeIsotopePattern(reading.counts, 0, kData2021);
        if (!pattern.ok || !pattern.consistent) state.SkipWithError(pattern.error.message.c_str());
        peaks = pattern.peaks.size();
        benchmark::DoNotOptimize(pattern);
    }
    state.counters["peaks"] = double(peaks);
}
BENCHMARK_CAPTURE(BM_IsotopePattern, caffeine, "C8H10N4O2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IsotopePattern, dichloromethane, "CH2Cl2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IsotopePattern, cisplatin, "PtCl2(NH3)2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IsotopePattern, insulin, "C257H383N65O77S6")->Unit(benchmark::kMillisecond);
// Serum albumin (bovine) and an immunoglobulin G.
BENCHMARK_CAPTURE(BM_IsotopePattern, albumin, "C2934H4615N781O897S39")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IsotopePattern, antibody, "C6460H9972N1724O2014S44")
    ->Unit(benchmark::kMillisecond);
// Heavy elements with many isotopes each: the fine structure grows fast.
BENCHMARK_CAPTURE(BM_IsotopePattern, tin_cluster, "Sn20Cl30Hg10")->Unit(benchmark::kMillisecond);

} // namespace
