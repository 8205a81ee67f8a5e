// Answers of quorvane-calc collected in memory before they are written: the result lines or
// rows, and what goes to standard error (the messages about formulas too long to read, and the
// diagnostics that --explain asks for), each in input order.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/record_reader.h"
#include "cli/records.h"
#include "engine/engine.h"
#include "engine/reading.h"

// What is asked of every answer.
struct AnswerSettings {
    CalculationOptions options;
    OutputFormat format = OutputFormat::Text;
    bool explain = false; // diagnostics of errors and doubtful readings on standard error
    bool carets = false;  // each diagnostic followed by the formula and a caret line under it
    // Records of a table (--field): the formula is field `field` (from 1) of each; 0 when the
    // formulas are lines or arguments.
    int field = 0;
    bool header = false; // the first record names the columns

    // Beyond the calculator: the extended syntax, and the ion and isotope pattern asked for.
    // (The data set is options.data.)
    bool extended = false;
    IonRequest ion;
    bool pattern = false;
    PatternOptions patternOptions;
    bool patternTuned = false; // --resolution or --threshold given
    // Ions and patterns need the full reading of every formula.
    bool Spectrum() const { return ion.Wanted() || pattern; }
    ExtraColumns Extra() const { return {ion.Wanted(), pattern}; }
};

inline AnswerSettings SettingsOf(const CalculationOptions &options, OutputFormat format) {
    AnswerSettings settings;
    settings.options = options;
    settings.format = format;
    return settings;
}

// One record of a table, as the reader found it.
struct TableRecord {
    std::string_view text; // as read, without its line end
    unsigned long line = 0;
    int fields = 0;
    bool unclosedQuote = false;
};

class Answers {
public:
    Answers(const AnswerSettings &settings, HINSTANCE instance);
    Answers(const CalculationOptions &options, OutputFormat format, HINSTANCE instance)
        : Answers(SettingsOf(options, format), instance) {}

    // Appends the answer to one formula in the chosen format. A formula too long to read
    // answers as an error and adds a message naming it by `origin` ("line", "argument") and
    // `number`; of such a formula, as much of its start as was kept may be given. `readAhead`:
    // kQuickReadAhead bytes from formula.data() may be read (a line of the batch reader's).
    void Answer(std::string_view formula, bool tooLong, const char *origin, unsigned long number,
                bool readAhead = false) {
        // The calculator's own text with nothing to explain, nearly every batch's, inline.
        if (textAlone_ && !tooLong && formula.size() <= static_cast<size_t>(MAX_FORMULA_LENGTH)) {
            Reserve(RESULT_TEXT_SIZE + 1);
            char *text = text_.get() + size_;
            bool plain;
            const int length = CalculateResultTextWithPlain(formula, settings_.options, instance_,
                                                            text, plain, readAhead);
            text[length] = '\n';
            size_ += static_cast<size_t>(length) + 1;
            return;
        }
        AnswerInFull(formula, tooLong, origin, number, readAhead);
    }

    // Appends the row of one record of a table: the record, then the answer to its formula.
    void Answer(const TableRecord &record);
    // Appends the header record of a table with the names of the result columns after it.
    void AnswerHeader(const TableRecord &record);

    // Records shorter than this get empty fields before the answer, so that its columns line
    // up with the header's (the header's number of fields, at least the formula's).
    void SetRecordWidth(int fields) { recordWidth_ = fields; }

    // The answers so far: the lines of the text form, or the rows of a table or JSON form.
    const char *Data() const { return text_.get(); }
    size_t Size() const { return size_; }
    const std::string &Messages() const { return messages_; }
    bool TooLongSeen() const { return tooLongSeen_; }
    void Clear() {
        size_ = 0;
        messages_.clear();
    }

private:
    void Reserve(size_t more) {
        if (size_ + more > capacity_) Grow(more);
    }
    void Grow(size_t more);
    // Answer, for any settings and any formula.
    void AnswerInFull(std::string_view formula, bool tooLong, const char *origin,
                      unsigned long number, bool readAhead);
    void AppendText(std::string_view text);
    // The answer in a table or JSON form; `record` is the table record it belongs to, if any.
    // `readAhead` as for Answer.
    void AnswerRow(std::string_view formula, bool tooLong, const std::string_view *record,
                   int padding, const char *source, unsigned long number, bool readAhead = false);
    // The row of a formula that one pass read as valid with nothing to tell: every figure
    // from `figures_`, the Hill formula from its atoms; no full reading (plain_rows.cpp).
    void WritePlainRow(std::string_view formula, const std::string_view *record, int padding);
    // The row of a full answer, made in row_ and appended.
    void WriteRow(const Row &row, const std::string_view *record, int padding);
    // Whatever the reading of a formula has to say, on standard error, and `more`, an error
    // found after the reading, if any.
    void Explain(const Reading &reading, std::string_view formula, const char *source,
                 unsigned long number, const Diagnostic *more = nullptr);
    // A row begun: the formula and what the form's columns are.
    Row NewRow(std::string_view formula, bool tooLong) const;

    // Beyond the calculator (lab_answers.cpp).
    // The text answer of the extended syntax; the text answer with an ion or a pattern.
    void AnswerExtendedText(std::string_view formula, bool tooLong, const char *source,
                            unsigned long number);
    void AnswerSpectrumText(std::string_view formula, bool tooLong, const char *source,
                            unsigned long number);
    // The full reading with the chosen syntax and data set into reading_ (or the reading of
    // any formula too long), and both masses into average_ and exact_.
    const Reading &ReadInFull(std::string_view formula, bool tooLong);
    // The ion and pattern asked for, of a formula read without error: their first error, or
    // null.
    const Diagnostic *ComputeSpectrum();
    // Whether a row may come from one pass over the formula (EvaluateFigures, WritePlainRow).
    bool MayBePlain(std::string_view formula) const;
    void ExplainLine(const char *source, unsigned long number, int column, const char *kind,
                     std::string_view message, std::string_view formula);
    void NoteTooLong(const char *origin, unsigned long number);

    AnswerSettings settings_;
    HINSTANCE instance_;
    bool textAlone_; // the text form of the calculator's own answers, nothing explained
    std::unique_ptr<char[]> text_; // the answers of every form, kept until written
    size_t size_ = 0, capacity_ = 0;
    std::string messages_;
    std::string row_;     // a row or a text form's pattern made in full, before it is appended
    std::string scratch_; // the formula field of a record, when it had to be unquoted
    // What a plain JSON row has between its formula and its mass: the data set's name (letters
    // and digits) among it.
    std::string jsonAfterFormula_;
    int recordWidth_ = 0;
    bool tooLongSeen_ = false;

    // The working storage of one answer, kept from one to the next.
    QuickFigures figures_;
    MassOutcome average_, exact_;
    Reading reading_;
    char texts_[4][RESULT_TEXT_SIZE];
    std::vector<ElementFigures> elements_;
    std::vector<HillCount> counts_;
    Ion ion_;
    IsotopePattern pattern_;
};

// The reading of any formula too long for the calculator.
const Reading &TooLongReading();

// Writes all of data to fd, going on after short writes and interruptions. Returns 0, or the
// errno of the failure.
int WriteAll(int fd, const char *data, size_t size);
