/*
 * Implements the engine calls used outside the window, each taking its data set from the options
 * or an argument. Result texts first go through EvaluateQuick's one pass, and an Undecided verdict
 * falls back to the full stages. Mass figures always come from the full stages, with each
 * evaluation on its own token list. CalculateMassSpectrum chains a reading, both masses, an
 * optional ion and an optional pattern, and stops at the first error.
 */
#include "engine/engine.h"

#include <bit>
#include <cstring>

#include "engine/quick_evaluator.h"

bool IsReadableFormula(std::string_view formula) {
    return formula.size() <= static_cast<size_t>(MAX_FORMULA_LENGTH) &&
           std::memchr(formula.data(), '\0', formula.size()) == nullptr;
}

namespace {

// The tokens of a formula; a text that is not readable gets a single unknown token.
void Scan(const DataSet &set, std::string_view formula, bool translate, TokenList &tokens) {
    char formulaText[FORMULA_BUFFER_SIZE];
    if (IsReadableFormula(formula)) {
        std::memcpy(formulaText, formula.data(), formula.size());
        // The scanner reads up to the NUL, so the copy is terminated before scanning.
        formulaText[formula.size()] = '\0';
        ScanFormulaWith(set, formulaText, translate, tokens, nullptr);
    } else {
        tokens.LastIndex = 0;
        tokens.Tokens[0] = TOKEN_UNKNOWN;
    }
}

} // namespace

void EvaluateBothMasses(std::string_view formula, bool translate, MassOutcome &average,
                        MassOutcome &exact) {
    EvaluateBothMasses(formula, translate, kClassicData, average, exact);
}

void EvaluateBothMasses(std::string_view formula, bool translate, const DataSet &set,
                        MassOutcome &average, MassOutcome &exact) {
    TokenList tokens, copy;
    Scan(set, formula, translate, tokens);
    // Evaluation rewrites the list it reads, so each evaluation gets its own copy.
    copy.LastIndex = tokens.LastIndex;
    // LastIndex is the index of the last token, so LastIndex + 1 tokens are copied: with LastIndex
    // 2, three tokens.
    std::memcpy(copy.Tokens, tokens.Tokens, sizeof(Token) * size_t(tokens.LastIndex + 1));
    // The third argument is the exact flag: false fills average, and true fills exact from the
    // copy.
    EvaluateFormulaWith(set, tokens, false, average, nullptr);
    EvaluateFormulaWith(set, copy, true, exact, nullptr);
}

int CalculateResultTextInFull(std::string_view formula, const CalculationOptions &options,
                              HINSTANCE instance, char *text) {
    TokenList tokens;
    // options.data must point at a set; its default is kClassicData.
    Scan(*options.data, formula, options.translate, tokens);
    MassOutcome outcome;
    EvaluateFormulaWith(*options.data, tokens, options.exact, outcome, nullptr);
    return FormatResultTextWith(*options.data, outcome, options.percent, options.exact, instance,
                                text);
}

int CalculateResultText(std::string_view formula, const CalculationOptions &options,
                        HINSTANCE instance, char *text) {
    // The plain answer is dropped here, since this caller wants only the text.
    bool plain;
    return CalculateResultTextWithPlain(formula, options, instance, text, plain);
}

int CalculateResultTextWithPlain(std::string_view formula, const CalculationOptions &options,
                                 HINSTANCE instance, char *text, bool &plain, bool readAhead) {
    // Cleared first so that the full-engine and error-text returns both report false.
    plain = false;
    QuickOutcome outcome;
    switch (EvaluateQuick(formula, *options.data, options.translate, options.exact, options.percent,
                          outcome, readAhead)) {
    case QuickVerdict::Undecided: // an isotope, or a text that is not readable
        return CalculateResultTextInFull(formula, options, instance, text);
    // The one pass has already found an error, so the error text is loaded without running the
    // full stages.
    case QuickVerdict::Malformed: return LoadErrorText(instance, text);
    case QuickVerdict::Valid: break;
    }
    plain = outcome.plain;
    // Without percent, the text is the grand total alone: 9 decimals for exact masses, 2 for
    // average.
    if (!options.percent) return FormatFixed(outcome.grandTotal, options.exact ? 9 : 2, text);
    // Only the elements the formula has: the bits the one pass set.
    const auto present = [&outcome](auto visit) { ForEachPresent(outcome.present, visit); };
    // The percent list is built from the one pass's element totals and grand total, visiting only
    // the elements present.
    return FormatPercentList(outcome.elementTotals, outcome.grandTotal, present,
                             SymbolLeadsOf(*options.data), text);
}

bool EvaluateFigures(std::string_view formula, bool translate, const DataSet &set,
                     QuickFigures &figures, bool readAhead) {
    // Only Valid counts; Malformed and Undecided both give false, leaving the caller to
    // EvaluateBothMasses and ReadFormula.
    return EvaluateQuickFigures(formula, set, translate, figures, readAhead) == QuickVerdict::Valid;
}

MassSpectrumResult CalculateMassSpectrum(std::string_view formula,
                                         const MassSpectrumOptions &options) {
    MassSpectrumResult result;
    const DataSet &set = *options.data;
    // The reading comes first. On an error, the call returns before any mass is computed, and the
    // reading stays in result with its warnings.
    result.reading = ReadFormula(formula, options.translate, set);
    if (!result.reading.ok) {
        result.error = result.reading.error;
        return result;
    }
    MassOutcome average, exact;
    // The masses come from the full engine, apart from the reading, so they are the same doubles
    // EvaluateBothMasses gives.
    EvaluateBothMasses(formula, options.translate, set, average, exact);
    result.averageMass = average.GrandTotal;
    result.exactMass = exact.GrandTotal;
    // atoms and charge start as the neutral molecule's. An ion replaces them, so the pattern is
    // the ion's whenever one is asked.
    const std::vector<AtomCount> *atoms = &result.reading.counts;
    int charge = 0;
    if (options.ion.Wanted()) {
        result.ion =
            MakeIon(result.reading, result.averageMass, result.exactMass, options.ion, set);
        if (!result.ion.ok) {
            result.error = result.ion.error;
            return result;
        }
        atoms = &result.ion.atoms;
        charge = result.ion.charge;
    }
    // With no ion asked, the pattern uses the reading's atoms and charge 0.
    if (options.pattern) {
        result.pattern = ComputeIsotopePattern(*atoms, charge, set, options.patternOptions);
        if (!result.pattern.ok) {
            result.error = result.pattern.error;
            return result;
        }
    }
    // ok is set only here, after every part asked for has succeeded; each earlier return leaves it
    // false.
    result.ok = true;
    return result;
}
