/*
 * Turns each formula, or each record of a table, into its answer in the chosen form and appends it
 * to one growable byte buffer. Messages about formulas that are too long, and --explain
 * diagnostics, go to a separate string. A formula goes to the inline text path or to AnswerInFull,
 * which routes it to the text, spectrum, extended or row path. AnswerRow first tries a one-pass
 * plain row; otherwise it reads the formula in full, fills member buffers and passes a Row
 * pointing into them to WriteRow. WriteAll writes out the collected bytes.
 */
#include "cli/answers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Serves both as the fault field of a record's row and as the explain line for a header with an
// open quote.
constexpr const char *kUnclosedQuoteFault =
    "a quoted field never closes: this row holds the first line of its record, its quote closed";

// Appends the formula as a terminal can show it under a diagnostic (every byte that is not
// printable ASCII, a tab or part of a well-formed UTF-8 character shows as "?") and the caret
// line for `column`: a blank (or a tab) for each character before the column, then "^".
void TerminalLines(std::string_view formula, int column, std::string &out) {
    std::string carets;
    size_t at = 0;
    while (at < formula.size()) {
        const unsigned char c = static_cast<unsigned char>(formula[at]);
        size_t length = 1;
        // A lead byte from C2 to F4 starts a 2-, 3- or 4-byte character. It counts as one
        // character only when that many continuation bytes (10xxxxxx) follow; otherwise the lead
        // byte alone shows as "?" and the following bytes are taken one by one.
        if (c >= 0xC2 && c <= 0xF4) {
            const size_t want = c <= 0xDF ? 2 : c <= 0xEF ? 3 : 4;
            size_t k = 1;
            while (k < want && at + k < formula.size() &&
                   (static_cast<unsigned char>(formula[at + k]) & 0xC0) == 0x80)
                ++k;
            if (k == want) length = want;
        }
        if (length > 1)
            out.append(formula.substr(at, length));
        else
            out += (c >= 0x20 && c < 0x7F) || c == '\t' ? char(c) : '?';
        // One blank per character whose starting byte lies before the 1-based column: for "CuO"
        // and column 3, two blanks, then "^" under "O". Tabs stay tabs so that the caret meets the
        // same tab stops.
        if (at + 1 < size_t(column)) carets += c == '\t' ? '\t' : ' ';
        at += length;
    }
    // A column past the end (a formula cut short) gets its caret one place after the text.
    if (size_t(column) > formula.size() + 1) carets += ' ';
    out += '\n';
    out += carets;
    out += "^\n";
}

} // namespace

// Whatever else a formula too long holds, the length is the reason (and only the start of the
// text may have been kept): the engine's own reading of a text that is too long and nothing
// else.
const Reading &TooLongReading() {
    // Built on first use from MAX_FORMULA_LENGTH + 1 letters "H", then shared by every formula
    // that is too long.
    static const Reading reading = ReadFormula(std::string(MAX_FORMULA_LENGTH + 1, 'H'), true);
    return reading;
}

// textAlone_ is fixed here once and chooses Answer's inline path. jsonAfterFormula_ is built once
// for every plain JSON row.
Answers::Answers(const AnswerSettings &settings, HINSTANCE instance)
    : settings_(settings), instance_(instance),
      textAlone_(settings.format == OutputFormat::Text && !settings.Spectrum() &&
                 !settings.extended && !settings.explain),
      jsonAfterFormula_(std::string("\",\"data\":\"") + settings.options.data->name +
                        "\",\"ok\":true,\"mass\":") {}

// At least doubles the capacity and always leaves room for the request plus 4096 bytes. From
// empty, asking for 100 gives 4196; with 8192 bytes full, asking for 10 gives 16384. Only the used
// bytes are copied, and pointers into the old buffer go stale.
void Answers::Grow(size_t more) {
    const size_t capacity = std::max(capacity_ * 2, size_ + more + 4096);
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (size_ > 0) std::memcpy(grown.get(), text_.get(), size_);
    text_ = std::move(grown);
    capacity_ = capacity;
}

void Answers::AppendText(std::string_view text) {
    // Must come before the pointer arithmetic, since Grow replaces text_.
    Reserve(text.size());
    std::memcpy(text_.get() + size_, text.data(), text.size());
    size_ += text.size();
}

void Answers::NoteTooLong(const char *origin, unsigned long number) {
    tooLongSeen_ = true;
    if (settings_.explain) return; // the diagnostic says it
    messages_ += "quorvane-calc: ";
    messages_ += origin;
    messages_ += ' ';
    messages_ += std::to_string(number);
    messages_ += ": formula longer than " + std::to_string(MAX_FORMULA_LENGTH) + " characters\n";
}

// Writes "source:number:column: kind: message". The column is left out when it is 0 or less, as it
// is for record faults, and so are the caret lines.
void Answers::ExplainLine(const char *source, unsigned long number, int column, const char *kind,
                          std::string_view message, std::string_view formula) {
    messages_ += source;
    messages_ += ':';
    messages_ += std::to_string(number);
    if (column > 0) {
        messages_ += ':';
        messages_ += std::to_string(column);
    }
    messages_ += ": ";
    messages_ += kind;
    messages_ += ": ";
    messages_.append(message.data(), message.size());
    messages_ += '\n';
    if (settings_.carets && column > 0) TerminalLines(formula, column, messages_);
}

// Order on standard error: the reading's error, then `more`, then every warning, then every note.
void Answers::Explain(const Reading &reading, std::string_view formula, const char *source,
                      unsigned long number, const Diagnostic *more) {
    if (!reading.ok)
        ExplainLine(source, number, reading.error.column, "error", reading.error.message, formula);
    if (more != nullptr) ExplainLine(source, number, more->column, "error", more->message, formula);
    for (const Diagnostic &warning : reading.warnings)
        ExplainLine(source, number, warning.column, "warning", warning.message, formula);
    for (const Diagnostic &note : reading.notes)
        ExplainLine(source, number, note.column, "note", note.message, formula);
}

void Answers::AnswerInFull(std::string_view formula, bool tooLong, const char *origin,
                           unsigned long number, bool readAhead) {
    // The origin is "argument" or "line": its first letter tells, without a call per formula.
    const char *source = origin[0] == 'a' ? "<args>" : "<stdin>";
    // Length alone also makes a formula too long when the caller did not flag it.
    tooLong = tooLong || formula.size() > static_cast<size_t>(MAX_FORMULA_LENGTH);
    if (tooLong) NoteTooLong(origin, number);
    // Table and JSON forms go first, and a spectrum request in text form comes before the extended
    // syntax.
    if (settings_.format != OutputFormat::Text)
        return AnswerRow(formula, tooLong, nullptr, 0, source, number, readAhead);
    if (settings_.Spectrum()) return AnswerSpectrumText(formula, tooLong, source, number);
    if (settings_.extended) return AnswerExtendedText(formula, tooLong, source, number);

    // Makes room for the longest result and its newline, so the engine writes straight into text_
    // at size_. `text` must not be held across anything that can Grow.
    Reserve(RESULT_TEXT_SIZE + 1);
    char *text = text_.get() + size_;
    // An unreadable text gives the error text.
    const std::string_view calculated = tooLong ? std::string_view("\0", 1) : formula;
    bool plain;
    // Read-ahead is off for a formula that is too long, because the text calculated is then the
    // one-byte literal and not the batch reader's line.
    const int length = CalculateResultTextWithPlain(calculated, settings_.options, instance_, text,
                                                    plain, readAhead && !tooLong);
    // Only a formula the one pass did not find plain can have anything to tell.
    if (settings_.explain && tooLong)
        Explain(TooLongReading(), formula, source, number);
    else if (settings_.explain && !plain)
        Explain(ReadFormula(formula, settings_.options.translate, *settings_.options.data), formula,
                source, number);
    // The newline goes right after the result, and size_ covers both.
    text[length] = '\n';
    size_ += static_cast<size_t>(length) + 1;
}

Row Answers::NewRow(std::string_view formula, bool tooLong) const {
    Row row;
    // A formula that is too long keeps only its first MAX_FORMULA_LENGTH characters, and
    // `truncated` marks it.
    row.formula = formula.substr(0, MAX_FORMULA_LENGTH);
    row.truncated = tooLong;
    row.data = settings_.options.data->name;
    row.extra = settings_.Extra();
    return row;
}

void Answers::AnswerRow(std::string_view formula, bool tooLong, const std::string_view *record,
                        int padding, const char *source, unsigned long number, bool readAhead) {
    // The extended syntax reads a formula that one pass finds plain as the formula language
    // does without case translation.
    const bool translate = settings_.options.translate && !settings_.extended;
    const DataSet &set = *settings_.options.data;
    // All four must hold for the cheap row: not too long, MayBePlain, EvaluateFigures succeeding
    // and figures_.plain. If any one fails, the formula gets the full reading.
    if (!tooLong && MayBePlain(formula) &&
        EvaluateFigures(formula, translate, set, figures_, readAhead) && figures_.plain)
        return WritePlainRow(formula, record, padding);
    Row row = NewRow(formula, tooLong);
    const Reading &reading = ReadInFull(formula, tooLong);
    // The ion and pattern are computed only after the average mass succeeded; an error from them
    // fails a row whose reading was fine.
    const Diagnostic *more = average_.Ok == 1 && settings_.Spectrum() ? ComputeSpectrum() : nullptr;
    row.ok = average_.Ok == 1 && more == nullptr;
    if (row.ok) {
        // Texts 0 and 1 hold the average and exact mass, and texts 2 and 3 the same two with i >=
        // 2 passed as the percent switch. Each has its own texts_ buffer, which the row points
        // into.
        const MassOutcome *outcomes[4] = {&average_, &exact_, &average_, &exact_};
        for (int i = 0; i < 4; ++i) {
            const int length =
                FormatResultTextWith(set, *outcomes[i], i >= 2, i % 2 == 1, instance_, texts_[i]);
            row.texts[i] = std::string_view(texts_[i], size_t(length));
        }
        row.mass = average_.GrandTotal;
        row.exactMass = exact_.GrandTotal;
        elements_.clear();
        // Only elements with a positive average total are listed, in the data set's order.
        for (int e = 0; e < set.elementCount; ++e)
            if (average_.ElementTotals[e] > 0.0)
                elements_.push_back(
                    {set.elementSymbols[e], average_.ElementTotals[e], exact_.ElementTotals[e]});
        row.elements = elements_.data();
        row.elementCount = elements_.size();
        row.hill = reading.hill;
        counts_.clear();
        for (const AtomCount &count : reading.counts)
            counts_.push_back({count.symbol, count.atoms});
        row.counts = counts_.data();
        row.countCount = counts_.size();
        row.charge = ion_.charge;
        row.mz = ion_.mz;
        row.exactMz = ion_.exactMz;
        row.pattern = settings_.pattern ? &pattern_ : nullptr;
    } else {
        // An error after a good reading is the spectrum's; otherwise it is the reading's own
        // error.
        row.error = average_.Ok == 1 ? more : &reading.error;
    }
    // Warnings go with the row whether it succeeded or not.
    row.warnings = reading.warnings.data();
    row.warningCount = reading.warnings.size();
    if (settings_.explain) Explain(reading, formula, source, number, more);
    WriteRow(row, record, padding);
}

void Answers::WriteRow(const Row &row, const std::string_view *record, int padding) {
    row_.clear();
    if (settings_.format == OutputFormat::Json)
        AppendJsonLine(row_, row);
    else
        AppendTableRow(row_, row,
                       settings_.format == OutputFormat::Tsv ? TableStyle::Tsv : TableStyle::Csv,
                       record, padding);
    AppendText(row_);
}

void Answers::AnswerHeader(const TableRecord &record) {
    row_.assign(record.text);
    // Its open quote closed, as a row's is, or a reader would take every row as this field.
    if (record.unclosedQuote) {
        row_ += '"';
        if (settings_.explain)
            ExplainLine("<stdin>", record.line, 0, "error", kUnclosedQuoteFault, {});
    }
    const char separator = settings_.format == OutputFormat::Tsv ? '\t' : ',';
    // A header of 2 fields under a record width of 4 gets two more separators before the names of
    // the result columns.
    row_.append(size_t(std::max(0, recordWidth_ - record.fields)), separator);
    AppendResultColumnNames(row_, separator, settings_.Extra());
    row_ += '\n';
    AppendText(row_);
}

void Answers::Answer(const TableRecord &record) {
    const TableSyntax syntax =
        settings_.format == OutputFormat::Tsv ? TableSyntax::Tsv : TableSyntax::Csv;
    const int padding = std::max(0, recordWidth_ - record.fields);
    std::string_view fields = record.text;
    if (record.line == 1 && fields.starts_with(kByteOrderMark))
        fields.remove_prefix(kByteOrderMark.size());
    std::string fault;
    std::string_view formula;
    if (record.unclosedQuote) {
        fault = kUnclosedQuoteFault;
    } else if (!FieldOf(fields, syntax, settings_.field - 1, formula, scratch_)) {
        // For example: "the record has 1 field; the formula is field 3".
        fault = "the record has " + std::to_string(record.fields) +
                (record.fields == 1 ? " field" : " fields") + "; the formula is field " +
                std::to_string(settings_.field);
    }
    if (fault.empty()) {
        const bool tooLong = formula.size() > static_cast<size_t>(MAX_FORMULA_LENGTH);
        if (tooLong) NoteTooLong("line", record.line);
        // Length is checked here because this path calls AnswerRow directly and does not pass
        // through AnswerInFull.
        return AnswerRow(formula, tooLong, &record.text, padding, "<stdin>", record.line);
    }
    if (settings_.explain) ExplainLine("<stdin>", record.line, 0, "error", fault, {});
    // A faulty record gets a row with an empty formula that carries only recordFault, written
    // after the record's text with the same padding as any other row.
    Row row = NewRow({}, false);
    row.recordFault = fault;
    // The open quote is closed after the line kept, or a reader of the rows would take all
    // that follows as part of this field.
    std::string closed;
    if (record.unclosedQuote) closed = std::string(record.text) + '"';
    const std::string_view text = record.unclosedQuote ? std::string_view(closed) : record.text;
    row_.clear();
    AppendTableRow(row_, row, syntax == TableSyntax::Tsv ? TableStyle::Tsv : TableStyle::Csv, &text,
                   padding);
    AppendText(row_);
}

int WriteAll(int fd, const char *data, size_t size) {
    while (size > 0) {
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote > 0) {
            data += wrote;
            size -= static_cast<size_t>(wrote);
        } else if (wrote < 0 && errno == EINTR) {
            continue;
        } else {
            // A write of zero bytes returns ENOSPC so that the loop cannot spin; EINTR retries,
            // and any other failure returns its errno.
            return wrote < 0 ? errno : ENOSPC;
        }
    }
    return 0;
}
