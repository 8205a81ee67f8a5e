#include "cli/record_reader.h"

#include <algorithm>
#include <cerrno>

#include "cli/block_reader.h"

bool RecordReader::ScanRecord(std::string_view text, Scan &scan) const {
    if (syntax_ == TableSyntax::Tsv) {
        const size_t end = text.find('\n', scan.at);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        scan.fields +=
            int(std::count(text.begin() + long(scan.at), text.begin() + long(stop), '\t'));
        scan.at = stop;
        return end != std::string_view::npos;
    }
    for (size_t i = scan.at; i < text.size(); ++i) {
        const char c = text[i];
        if (scan.state == State::Quoted) {
            if (c == '"') {
                scan.state = State::QuoteInQuoted;
            } else if (c == '\n') {
                if (scan.firstNewline == std::string::npos) scan.firstNewline = i;
                ++scan.newlines;
            }
            continue;
        }
        if (c == '"') {
            // A quote opens a field at its start and doubles one after a quote; inside a plain
            // field it is a character like any other, as common readers take it.
            if (scan.state != State::Unquoted) scan.state = State::Quoted;
        } else if (c == ',') {
            ++scan.fields;
            scan.state = State::FieldStart;
        } else if (c == '\n') {
            scan.at = i;
            return true;
        } else {
            scan.state = State::Unquoted;
        }
    }
    scan.at = text.size();
    return false;
}

void RecordReader::AddRecord(Block &block, size_t start, size_t end, int fields,
                             bool unclosedQuote) {
    if (end > start && block.text[end - 1] == '\r') --end;
    block.records.push_back({start, end - start, line_, fields, unclosedQuote});
}

size_t RecordReader::CutUnclosed(Block &block, size_t start) {
    const size_t end = std::min(scan_.firstNewline, block.text.size());
    Scan first;
    first.at = start;
    ScanRecord(std::string_view(block.text).substr(0, end), first);
    AddRecord(block, start, end, first.fields, true);
    line_ += 1;
    return end == block.text.size() ? end : end + 1;
}

bool RecordReader::Next(Block &block) {
    block.text.assign(carry_);
    carry_.clear();
    block.records.clear();
    size_t start = 0;
    for (;;) {
        while (ScanRecord(block.text, scan_)) {
            AddRecord(block, start, scan_.at, scan_.fields, false);
            line_ += 1 + scan_.newlines;
            start = scan_.at + 1;
            scan_ = Scan();
            scan_.at = start;
        }
        // From `start` on: the beginning of a record, read up to scan_.at.
        const bool open = scan_.state == State::Quoted;
        if (eof_) {
            if (start == block.text.size()) break;
            if (open) {
                start = CutUnclosed(block, start);
            } else {
                AddRecord(block, start, block.text.size(), scan_.fields, false);
                start = block.text.size();
            }
            scan_ = Scan();
            scan_.at = start;
            continue;
        }
        if (!block.records.empty()) break;
        if (open && scan_.firstNewline != std::string::npos &&
            block.text.size() - start > kLongestQuotedRecord) {
            start = CutUnclosed(block, start);
            scan_ = Scan();
            scan_.at = start;
            continue;
        }
        const long got = AppendRead(fd_, block.text, kReadSize);
        if (got <= 0) {
            if (got < 0) {
                readError = true;
                error = errno;
            }
            eof_ = true;
        }
    }
    // What is left begins a record: carried to the next block, its scan made relative to it.
    carry_.assign(block.text, start);
    block.text.resize(start);
    scan_.at -= start;
    if (scan_.firstNewline != std::string::npos) scan_.firstNewline -= start;
    return !block.records.empty();
}

namespace {

// The CSV field that begins at `at`: returns where it ends (its separator, or the end of the
// record). With `value`, also its text: quotes taken off, doubled quotes made single, and
// whatever follows a closing quote kept, as common readers take it.
size_t CsvField(std::string_view record, size_t at, std::string_view *value, std::string &scratch) {
    if (at >= record.size() || record[at] != '"') {
        size_t end = record.find(',', at);
        if (end == std::string_view::npos) end = record.size();
        if (value != nullptr) *value = record.substr(at, end - at);
        return end;
    }
    // Quoted: the text up to the closing quote, in place while there is no doubled quote.
    size_t i = at + 1;
    bool built = false;
    for (;;) {
        const size_t quote = record.find('"', i);
        if (quote == std::string_view::npos) { // never closed: the rest of the record
            if (value == nullptr) return record.size();
            if (!built) {
                *value = record.substr(at + 1);
                return record.size();
            }
            scratch.append(record.substr(i));
            *value = scratch;
            return record.size();
        }
        if (quote + 1 < record.size() && record[quote + 1] == '"') {
            if (value != nullptr) {
                if (!built) scratch.clear();
                built = true;
                scratch.append(record.substr(i, quote + 1 - i));
            }
            i = quote + 2;
            continue;
        }
        size_t end = record.find(',', quote + 1);
        if (end == std::string_view::npos) end = record.size();
        if (value == nullptr) return end;
        const std::string_view after = record.substr(quote + 1, end - quote - 1);
        if (!built && after.empty()) {
            *value = record.substr(at + 1, quote - at - 1);
            return end;
        }
        if (!built) scratch.clear();
        scratch.append(record.substr(i, quote - i));
        scratch.append(after);
        *value = scratch;
        return end;
    }
}

} // namespace

bool FieldOf(std::string_view record, TableSyntax syntax, int index, std::string_view &field,
             std::string &scratch) {
    size_t at = 0;
    for (int k = 0;; ++k) {
        size_t end;
        if (syntax == TableSyntax::Tsv) {
            end = record.find('\t', at);
            if (end == std::string_view::npos) end = record.size();
            if (k == index) field = record.substr(at, end - at);
        } else {
            end = CsvField(record, at, k == index ? &field : nullptr, scratch);
        }
        if (k == index) return true;
        if (end >= record.size()) return false;
        at = end + 1;
    }
}
