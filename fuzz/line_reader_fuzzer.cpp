// The batch tool's input side on any bytes. Read as lines: the block reader must give exactly
// the lines of the input (CR before the newline dropped, over-long ones flagged with their
// start kept) in blocks of bounded size, and a whole batch run must answer each line with one
// line of the right shape. Read as the records of a table (--field, tab- or comma-separated,
// as a flag bit picks): the records must give back the input exactly, line ends aside, at the
// right line numbers, and a batch run must write each record back with the answer's columns.
// Either, with the calculator's options or with the extended syntax, the 2021 data or an ion.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "cli/batch.h"
#include "fuzz/result_shape.h"
#include "resources/resources.h"

namespace {

void Check(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// A file in memory holding data, positioned at its start.
int MemoryFile(std::string_view data) {
    const int fd = memfd_create("fuzz", 0);
    Check(fd >= 0, "memfd_create failed");
    Check(write(fd, data.data(), data.size()) == ssize_t(data.size()), "write failed");
    lseek(fd, 0, SEEK_SET);
    return fd;
}

std::string ReadAll(int fd) {
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char buffer[65536];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    return text;
}

HINSTANCE Instance() {
    static const HINSTANCE instance = RegisterModule(QuorvaneResources);
    return instance;
}

void CheckLines(const std::string &data, unsigned flags, const AnswerSettings &settings) {
    const CalculationOptions &options = settings.options;
    // What the lines must be: as read, the CR before the newline dropped; of a long line, its
    // first BlockReader::kKeptOfLongLine bytes, a CR at their end dropped.
    std::vector<std::string> expected;
    for (size_t start = 0; start < data.size();) {
        size_t end = data.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = data.size();
        std::string line = data.substr(start, end - start);
        if (line.size() > BlockReader::kKeptOfLongLine) line.resize(BlockReader::kKeptOfLongLine);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        expected.push_back(line);
        start = last ? end : end + 1;
    }

    const int in = MemoryFile(data);
    BlockReader reader(in);
    BlockReader::Block block;
    size_t count = 0;
    while (reader.Next(block)) {
        size_t inBlock = 0;
        ForEachLine(block, [&](std::string_view line, bool tooLong) {
            Check(count < expected.size(), "more lines than the input has");
            const std::string &want = expected[count++];
            Check(line == want, "line differs");
            Check(tooLong == (want.size() > 254), "long line not flagged");
            ++inBlock;
        });
        Check(inBlock == block.lines, "line count of a block");
        Check(block.text.size() <= 64 * 1024 + 256, "a block larger than one read");
    }
    Check(count == expected.size() && !reader.readError, "lines lost");

    // The same lines from the whole input held in memory, as the web page hands it over.
    BlockReader::Block whole;
    whole.Assign(data);
    size_t held = 0;
    ForEachLine(whole, [&](std::string_view line, bool) {
        Check(held < expected.size() && line == expected[held++], "a line held differs");
    });
    Check(held == expected.size() && whole.lines == expected.size(), "lines held lost");

    // A whole run over the same input, in the format and options the flags pick.
    lseek(in, 0, SEEK_SET);
    BlockReader again(in);
    const int out = MemoryFile(""), err = MemoryFile("");
    const BatchOutcome outcome =
        RunBatch(again, out, err, settings, Instance(), (flags & 0x40) ? 2 : 1);
    Check(outcome.writeError == 0, "write failed");
    const std::string answers = ReadAll(out);
    size_t answered = 0;
    for (size_t start = 0; start < answers.size(); ++answered) {
        const size_t end = answers.find('\n', start);
        Check(end != std::string::npos, "answer without newline");
        Check(IsResultText(std::string_view(answers).substr(start, end - start), options.exact,
                           options.percent, *options.data),
              "not a result text");
        start = end + 1;
    }
    Check(answered == expected.size(), "not one answer per line");
    Check(outcome.tooLongSeen == (ReadAll(err).size() > 0), "message and status disagree");
    close(in);
    close(out);
    close(err);
}

// The separators of a row that stand outside quotes.
int Separators(std::string_view row, char separator, bool quoted) {
    int count = 0;
    bool inQuotes = false;
    for (char c : row) {
        if (quoted && c == '"') inQuotes = !inQuotes;
        if (c == separator && !inQuotes) ++count;
    }
    return count;
}

void CheckRecords(const std::string &data, unsigned flags, const AnswerSettings &lab) {
    const bool csv = (flags & 0x10) != 0;
    const TableSyntax syntax = csv ? TableSyntax::Csv : TableSyntax::Tsv;
    const char separator = csv ? ',' : '\t';

    // The records, their line ends put back, are the input; each begins on the line it says.
    const int in = MemoryFile(data);
    RecordReader reader(in, syntax);
    RecordReader::Block block;
    std::vector<std::pair<std::string, RecordSpan>> records;
    size_t at = 0;
    unsigned long line = 1;
    std::string scratch;
    while (reader.Next(block)) {
        for (const RecordSpan &span : block.records) {
            const std::string_view text = block.Record(span);
            Check(data.compare(at, text.size(), text) == 0, "a record differs from the input");
            Check(span.line == line, "line number of a record");
            at += text.size();
            if (data.compare(at, 2, "\r\n") == 0)
                at += 2;
            else if (at < data.size()) {
                // A CR at the end of the input's last record is dropped like a line end's.
                if (data[at] == '\r' && at + 1 == data.size())
                    ++at;
                else {
                    Check(data[at] == '\n', "a record does not end at a line end");
                    ++at;
                }
            }
            line += 1 + std::count(text.begin(), text.end(), '\n');
            Check(span.fields >= 1, "a record without fields");
            if (!csv)
                Check(span.fields == 1 + std::count(text.begin(), text.end(), '\t'),
                      "fields of a tab-separated record");
            if (span.unclosedQuote)
                Check(text.find('\n') == std::string_view::npos, "a cut record of many lines");
            std::string_view field;
            if (!span.unclosedQuote) {
                Check(FieldOf(text, syntax, span.fields - 1, field, scratch), "the last field");
                Check(!FieldOf(text, syntax, span.fields, field, scratch), "a field too many");
            }
            records.push_back({std::string(text), span});
        }
    }
    Check(at == data.size() && !reader.readError, "input lost");

    // A whole run: each record written back first, then the answer's seven columns.
    AnswerSettings settings = lab;
    settings.format = csv ? OutputFormat::Csv : OutputFormat::Tsv;
    settings.field = 1 + int(flags & 3);
    settings.header = (flags & 0x20) != 0;
    lseek(in, 0, SEEK_SET);
    RecordReader again(in, syntax);
    const int out = MemoryFile(""), err = MemoryFile("");
    const BatchOutcome outcome =
        RunBatch(again, out, err, settings, Instance(), (flags & 0x40) ? 2 : 1);
    Check(outcome.writeError == 0, "write failed");
    const std::string rows = ReadAll(out);
    size_t position = 0;
    for (const auto &[text, span] : records) {
        const std::string written = span.unclosedQuote ? text + '"' : text;
        Check(rows.compare(position, written.size(), written) == 0, "a record not written back");
        position += written.size();
        const size_t end = rows.find('\n', position);
        Check(end != std::string::npos, "a row without newline");
        const std::string_view answer = std::string_view(rows).substr(position, end - position);
        const int width = std::max(settings.field, settings.header ? records[0].second.fields : 0);
        const int padding = std::max(0, width - span.fields);
        const int columns = 7 + (settings.ion.Wanted() ? 2 : 0);
        Check(Separators(answer, separator, csv) == columns + padding, "columns of an answer");
        position = end + 1;
    }
    Check(position == rows.size(), "rows without records");
    close(in);
    close(out);
    close(err);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    if (size == 0) return 0;
    const unsigned flags = bytes[0];
    // Runs of the second byte stretch the input past the reader's buffer at times.
    std::string data(reinterpret_cast<const char *>(bytes + 1), size - 1);
    if ((flags & 0x80) && !data.empty())
        data = std::string(70000 + size_t(flags & 0x3F) * 997, data[0]) + data;

    AnswerSettings settings;
    CalculationOptions &options = settings.options;
    options.translate = (flags & 1) != 0;
    options.exact = ((flags >> 1) & 1) != 0;
    options.percent = ((flags >> 2) & 1) != 0;
    // The options beyond the calculator's, by the input's length (the flags have no bit left):
    // the calculator's own, the extended syntax with the 2021 data, or with an ion too.
    const size_t lab = data.size() % 3;
    settings.extended = lab >= 1;
    if (lab == 1) options.data = &kData2021;
    if (lab == 2 && !options.percent) settings.ion.charge = 1;
    if (flags & 0x08)
        CheckRecords(data, flags, settings);
    else
        CheckLines(data, flags, settings);
    return 0;
}
