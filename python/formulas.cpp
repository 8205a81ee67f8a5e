/*
 * Turns one formula into its mass, its error text, its element composition or its mass spectrum.
 * With extended options the formula is first rewritten as classic text in a stack buffer, and that
 * text is what gets evaluated. Errors come from a separate reading of the formula itself, so their
 * columns point into what the caller wrote.
 */
#include "python/formulas.h"

#include "engine/extended_reader.h"

// With classic options, classic views the formula itself; otherwise it views buffer, so buffer
// must outlive it. A negative length from the rewrite means failure.
bool ClassicText(std::string_view formula, const FormulaOptions &options, char *buffer,
                 std::string_view &classic) {
    if (!options.extended) {
        classic = formula;
        return true;
    }
    const int length = WriteClassicFormula(formula, buffer);
    if (length < 0) return false;
    classic = std::string_view(buffer, size_t(length));
    return true;
}

// An extended formula is evaluated without translation even when translate is set.
bool EvaluationTranslates(const FormulaOptions &options) {
    return !options.extended && options.translate;
}

bool FormulaMass(std::string_view formula, const FormulaOptions &options, bool exact,
                 double &mass) {
    char buffer[FORMULA_BUFFER_SIZE];
    std::string_view text;
    if (!ClassicText(formula, options, buffer, text)) return false;
    const bool translate = EvaluationTranslates(options);
    // The one pass for the mass asked alone, as quorvane-calc's text answer takes it.
    if (IsReadableFormula(text)) {
        QuickOutcome outcome;
        // Valid gives the mass at once, and Malformed fails without the slower pass. Undecided,
        // and any text that is not readable, goes on to EvaluateBothMasses.
        switch (EvaluateQuick(text, *options.data, translate, exact, false, outcome)) {
        case QuickVerdict::Valid: mass = outcome.grandTotal; return true;
        case QuickVerdict::Malformed: return false;
        case QuickVerdict::Undecided: break; // an isotope
        }
    }
    MassOutcome average, exactOutcome;
    EvaluateBothMasses(text, translate, *options.data, average, exactOutcome);
    // On failure mass is left as the caller passed it.
    if (average.Ok != 1) return false;
    mass = exact ? exactOutcome.GrandTotal : average.GrandTotal;
    return true;
}

Reading ReadAs(std::string_view formula, const FormulaOptions &options) {
    if (options.extended) return ReadExtended(formula, options.translate, *options.data);
    return ReadFormula(formula, options.translate, *options.data);
}

// Column 5 with message "x" gives "5: x".
std::string ErrorText(const Diagnostic &error) {
    return std::to_string(error.column) + ": " + error.message;
}

Diagnostic ErrorOf(std::string_view formula, const FormulaOptions &options) {
    Reading reading = ReadAs(formula, options);
    // The reading and the evaluation are the same stages, so they agree; should they not, the
    // formula is still an error and says so.
    if (reading.ok) return Diagnostic{1, "Error"};
    return std::move(reading.error);
}

bool ComposeFormula(std::string_view formula, const FormulaOptions &options,
                    Composition &composition) {
    Reading &reading = composition.reading;
    // The reading stays in composition even on failure, so the caller can report its error.
    reading = ReadAs(formula, options);
    char buffer[FORMULA_BUFFER_SIZE];
    std::string_view text;
    if (!reading.ok || !ClassicText(formula, options, buffer, text)) return false;
    const DataSet &set = *options.data;
    MassOutcome average, exact;
    EvaluateBothMasses(text, EvaluationTranslates(options), set, average, exact);
    if (average.Ok != 1) {
        // This is the same column-1 "Error" that ErrorOf gives when reading and evaluation
        // disagree.
        reading.ok = false;
        reading.error = Diagnostic{1, "Error"};
        return false;
    }
    composition.mass = average.GrandTotal;
    composition.exactMass = exact.GrandTotal;
    // Those with a mass, as quorvane-calc's JSON gives them; the percents are the doubles
    // the result text's list rounds.
    for (int e = 0; e < set.elementCount; ++e) {
        const double total = average.ElementTotals[e], exactTotal = exact.ElementTotals[e];
        // Only elements with a positive average total are listed. Each percent is taken against
        // its own grand total: average against average, exact against exact.
        if (total > 0.0)
            composition.elements.push_back({set.elementSymbols[e], total, exactTotal,
                                            PercentOf(total, average.GrandTotal),
                                            PercentOf(exactTotal, exact.GrandTotal)});
    }
    return true;
}

MassSpectrumResult FormulaSpectrum(std::string_view formula, const FormulaOptions &options,
                                   const IonRequest &ion, const PatternOptions *pattern) {
    MassSpectrumOptions asked;
    asked.translate = EvaluationTranslates(options);
    asked.data = options.data;
    asked.ion = ion;
    asked.pattern = pattern != nullptr;
    if (pattern != nullptr) asked.patternOptions = *pattern;
    char buffer[FORMULA_BUFFER_SIZE];
    std::string_view text;
    MassSpectrumResult result;
    const bool translated = ClassicText(formula, options, buffer, text);
    // If the rewrite fails, result stays default-built and is filled in below.
    if (translated) result = CalculateMassSpectrum(text, asked);
    // The translation's columns are not the formula's: its own reading says where.
    if (!translated || (options.extended && !result.reading.ok)) {
        result.ok = false;
        result.reading = ReadAs(formula, options);
        // A reading that passes while the spectrum failed still reports the column-1 "Error".
        result.error = result.reading.ok ? Diagnostic{1, "Error"} : result.reading.error;
    }
    return result;
}
