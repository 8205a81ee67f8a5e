// Reads the records of a table, tab-separated (one record a line) or comma-separated
// (RFC 4180: a quoted field may hold separators, quotes and line breaks), in blocks of whole
// records of about one read each. CR LF and LF line ends alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class TableSyntax { Tsv, Csv };

// One record of a block.
struct RecordSpan {
    size_t offset = 0, length = 0; // in the block's text: the record as read, without its line end
    unsigned long line = 0;        // the input line it begins on, from 1
    int fields = 0;
    // A quoted field that never closes: the record is its first line alone, and the lines after
    // it are read as records again, so nothing else is lost.
    bool unclosedQuote = false;
};

class RecordReader {
public:
    RecordReader(int fd, TableSyntax syntax) : fd_(fd), syntax_(syntax) {}

    struct Block {
        std::string text;
        std::vector<RecordSpan> records;
        std::string_view Record(const RecordSpan &span) const {
            return std::string_view(text).substr(span.offset, span.length);
        }
    };

    // False at the end of the input. A last record without a line end is still a record. A
    // failed read ends the input and sets readError.
    bool Next(Block &block);
    bool readError = false;
    int error = 0; // errno of the failed read

    // A quoted field still open after this many bytes of its record counts as never closed.
    static constexpr size_t kLongestQuotedRecord = 1 << 20;

private:
    static constexpr size_t kReadSize = 64 * 1024;

    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    // How far the record that begins at `start` of the text has been read.
    struct Scan {
        size_t at = 0; // the next byte to look at
        State state = State::FieldStart;
        int fields = 1;
        size_t firstNewline = std::string::npos; // the first line end inside quotes
        unsigned long newlines = 0;              // line ends inside quotes
    };

    // Reads on from scan.at; true when the record ends within text (at scan.at, its newline).
    bool ScanRecord(std::string_view text, Scan &scan) const;
    // Ends the record at `start` at `end` (exclusive, a CR before it dropped) in the block.
    void AddRecord(Block &block, size_t start, size_t end, int fields, bool unclosedQuote);
    // Ends the record at `start` whose quote never closes at its first line end; returns
    // where the next record begins.
    size_t CutUnclosed(Block &block, size_t start);

    int fd_;
    TableSyntax syntax_;
    std::string carry_; // the start of a record whose end is still to come
    Scan scan_;         // how far the carried record was read, relative to its start
    unsigned long line_ = 1;
    bool eof_ = false;
};

// Field `index` (from 0) of a record: its text, quotes of CSV taken off and doubled quotes made
// single (the text is then built in scratch). False when the record has no such field.
bool FieldOf(std::string_view record, TableSyntax syntax, int index, std::string_view &field,
             std::string &scratch);
