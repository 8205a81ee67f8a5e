// The engine's stages one by one, and whole calculations, over a fixed corpus.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/corpus.h"
#include "engine/engine.h"
#include "engine/extended_reader.h"
#include "engine/reading.h"
#include "resources/resources.h"

namespace {

// Large enough that the branch predictor cannot learn the formulas by heart, as it would a
// few thousand cycled over and over; real inputs do not repeat either.
const std::vector<std::string> &Corpus() {
    static const std::vector<std::string> corpus = MakeCorpus(1, 1 << 18);
    return corpus;
}

// The inputs of the later stages, made once: the token lists of the whole corpus, and the
// outcomes of its first formulas (an outcome holds every element's total, so fewer of them).
constexpr size_t kOutcomes = 1 << 14;

struct Prepared {
    std::vector<std::vector<Token>> tokens;
    std::vector<MassOutcome> average, exact;
};

const Prepared &Stages() {
    static const Prepared prepared = [] {
        Prepared p;
        for (const std::string &formula : Corpus()) {
            TokenList list;
            ScanFormula(formula.c_str(), 1, list);
            p.tokens.emplace_back(list.Tokens, list.Tokens + list.LastIndex + 1);
            if (p.average.size() == kOutcomes) continue;
            TokenList copy = list;
            p.average.push_back(EvaluateFormula(copy, 0));
            copy = list;
            p.exact.push_back(EvaluateFormula(copy, 1));
        }
        return p;
    }();
    return prepared;
}

void BM_Scan(benchmark::State &state) {
    TokenList list;
    size_t i = 0;
    for (auto _ : state) {
        ScanFormula(Corpus()[i++ % Corpus().size()].c_str(), 1, list);
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Scan);

// Evaluation rewrites its list, so each round evaluates a fresh copy (the copy is small:
// only the used tokens).
void BM_Evaluate(benchmark::State &state) {
    TokenList list;
    size_t i = 0;
    for (auto _ : state) {
        const std::vector<Token> &source = Stages().tokens[i++ % Corpus().size()];
        list.LastIndex = int16_t(source.size() - 1);
        std::memcpy(list.Tokens, source.data(), sizeof(Token) * source.size());
        MassOutcome outcome = EvaluateFormula(list, int16_t(state.range(0)));
        benchmark::DoNotOptimize(outcome);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Evaluate)->Arg(0)->Arg(1)->ArgName("exact");

void BM_ResultText(benchmark::State &state, int16_t percent, int16_t exact) {
    const HINSTANCE instance = RegisterModule(QuorvaneResources);
    const auto &outcomes = exact ? Stages().exact : Stages().average;
    char text[RESULT_TEXT_SIZE];
    size_t i = 0;
    for (auto _ : state) {
        FormatResultText(outcomes[i++ % outcomes.size()], percent, exact, instance, text);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_ResultText, two_decimals, 0, 0);
BENCHMARK_CAPTURE(BM_ResultText, nine_decimals, 0, 1);
BENCHMARK_CAPTURE(BM_ResultText, percent_list, 1, 0);

void BM_Calculate(benchmark::State &state, bool percent, bool exact, const DataSet *set) {
    const HINSTANCE instance = RegisterModule(QuorvaneResources);
    CalculationOptions options;
    options.exact = exact;
    options.percent = percent;
    options.data = set;
    char text[RESULT_TEXT_SIZE];
    size_t i = 0;
    for (auto _ : state) {
        CalculateResultText(Corpus()[i++ % Corpus().size()], options, instance, text);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Calculate, molecular, false, false, &kClassicData);
BENCHMARK_CAPTURE(BM_Calculate, exact, false, true, &kClassicData);
BENCHMARK_CAPTURE(BM_Calculate, percent, true, false, &kClassicData);
// The same one pass with the 2021 set's tables.
BENCHMARK_CAPTURE(BM_Calculate, molecular_2021, false, false, &kData2021);
BENCHMARK_CAPTURE(BM_Calculate, exact_2021, false, true, &kData2021);
BENCHMARK_CAPTURE(BM_Calculate, percent_2021, true, false, &kData2021);

// The full engine's batch entry point (behind --format=tsv and json), with each set.
void BM_EvaluateBothMasses(benchmark::State &state, const DataSet *set) {
    MassOutcome average, exact;
    size_t i = 0;
    for (auto _ : state) {
        EvaluateBothMasses(Corpus()[i++ % Corpus().size()], true, *set, average, exact);
        benchmark::DoNotOptimize(average);
        benchmark::DoNotOptimize(exact);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_EvaluateBothMasses, classic, &kClassicData);
BENCHMARK_CAPTURE(BM_EvaluateBothMasses, data_2021, &kData2021);

// The extended syntax on the same classic formulas: the translation, then the calculation of
// the classic text (BM_Calculate/molecular is the figure to hold it against); and the
// readings with their reasons, classic and extended.
void BM_CalculateExtended(benchmark::State &state) {
    const HINSTANCE instance = RegisterModule(QuorvaneResources);
    char text[RESULT_TEXT_SIZE];
    size_t i = 0;
    for (auto _ : state) {
        CalculateExtendedResultText(Corpus()[i++ % Corpus().size()], {}, instance, text);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculateExtended);

void BM_Read(benchmark::State &state) {
    size_t i = 0;
    for (auto _ : state) {
        const std::string &formula = Corpus()[i++ % Corpus().size()];
        Reading reading = state.range(0) ? ReadExtended(formula, true) : ReadFormula(formula, true);
        benchmark::DoNotOptimize(reading);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Read)->Arg(0)->Arg(1)->ArgName("extended");

} // namespace

BENCHMARK_MAIN();
