// The answers beyond the calculator's: formulas of the extended syntax, and ions and isotope
// patterns for mass spectrometry. The calculator's own answers (answers.cpp) never come here.

#include "cli/answers.h"
#include "engine/extended_reader.h"

bool Answers::MayBePlain(std::string_view formula) const {
    if (settings_.Spectrum()) return false; // an ion or a pattern needs the atoms of a reading
    // The extended syntax refuses a "^" the formula language would ignore (one without a mass
    // number, or with a mass number of 0): such formulas take the full reading.
    return !settings_.extended || formula.find('^') == std::string_view::npos;
}

const Reading &Answers::ReadInFull(std::string_view formula, bool tooLong) {
    const DataSet &set = *settings_.options.data;
    const bool translate = settings_.options.translate;
    if (tooLong) {
        EvaluateBothMasses(std::string_view("\0", 1), translate, set, average_, exact_);
        return TooLongReading();
    }
    if (!settings_.extended) {
        reading_ = ReadFormula(formula, translate, set);
        EvaluateBothMasses(formula, translate, set, average_, exact_);
        return reading_;
    }
    reading_ = ReadExtended(formula, translate, set);
    char classic[FORMULA_BUFFER_SIZE];
    const int length = WriteClassicFormula(formula, classic);
    // A text the extended syntax does not read is evaluated as one no syntax reads.
    const std::string_view read =
        length < 0 ? std::string_view("\0", 1) : std::string_view(classic, size_t(length));
    EvaluateBothMasses(read, false, set, average_, exact_);
    return reading_;
}

const Diagnostic *Answers::ComputeSpectrum() {
    const DataSet &set = *settings_.options.data;
    const std::vector<AtomCount> *atoms = &reading_.counts;
    ion_ = Ion();
    if (settings_.ion.Wanted()) {
        ion_ = MakeIon(reading_, average_.GrandTotal, exact_.GrandTotal, settings_.ion, set);
        if (!ion_.ok) return &ion_.error;
        atoms = &ion_.atoms;
    }
    if (!settings_.pattern) return nullptr;
    pattern_ = ComputeIsotopePattern(*atoms, ion_.charge, set, settings_.patternOptions);
    if (!pattern_.ok) return &pattern_.error;
    // The pattern's mean against the average mass of the compositions: a pattern that fails it
    // is not given, rather than given wrong.
    if (!pattern_.consistent) {
        pattern_.ok = false;
        pattern_.error = {1, "the isotope pattern failed its check (its mean m/z is not that of "
                             "the average masses); no pattern is given"};
        return &pattern_.error;
    }
    return nullptr;
}

void Answers::AnswerExtendedText(std::string_view formula, bool tooLong, const char *source,
                                 unsigned long number) {
    Reserve(RESULT_TEXT_SIZE + 1);
    char *text = text_.get() + size_;
    const std::string_view calculated = tooLong ? std::string_view("\0", 1) : formula;
    const int length = CalculateExtendedResultText(calculated, settings_.options, instance_, text);
    text[length] = '\n';
    size_ += static_cast<size_t>(length) + 1;
    if (!settings_.explain) return;
    const DataSet &set = *settings_.options.data;
    // Only exact symbols with counts, read alike by both syntaxes, have nothing to tell.
    if (tooLong)
        Explain(TooLongReading(), formula, source, number);
    else if (MayHaveDiagnostics(formula, false, set))
        Explain(ReadExtended(formula, settings_.options.translate, set), formula, source, number);
}

void Answers::AnswerSpectrumText(std::string_view formula, bool tooLong, const char *source,
                                 unsigned long number) {
    const Reading &reading = ReadInFull(formula, tooLong);
    const Diagnostic *more = average_.Ok == 1 ? ComputeSpectrum() : nullptr;
    if (settings_.explain) Explain(reading, formula, source, number, more);
    char figure[RESULT_TEXT_SIZE]; // a figure, or the error text
    if (average_.Ok != 1 || more != nullptr) {
        AppendText(std::string_view(figure, size_t(LoadErrorText(instance_, figure))));
        AppendText(settings_.pattern ? "\n\n" : "\n");
    } else if (settings_.pattern) {
        // One peak a line (a pattern has its largest peak at least), and a blank line after.
        row_.clear();
        AppendPeaks(row_, pattern_, "\n");
        row_ += "\n\n";
        AppendText(row_);
    } else {
        // The m/z in place of the mass, with the mass kind's decimals.
        const bool exact = settings_.options.exact;
        const int length = FormatFixed(exact ? ion_.exactMz : ion_.mz, exact ? 9 : 2, figure);
        AppendText(std::string_view(figure, size_t(length)));
        AppendText("\n");
    }
}
