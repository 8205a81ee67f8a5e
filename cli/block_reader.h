// Reads input in blocks of whole lines, with memory that does not grow with the input however
// long a line is: a line longer than a formula can be is flagged as too long and its bytes are
// not kept. Each block is about one read, so a person typing gets each line at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/formula.h"

class BlockReader {
public:
    explicit BlockReader(int fd) : fd_(fd) {}

    struct Block {
        std::string text;          // whole lines, each ending in '\n'
        bool firstTooLong = false; // the first line is the end of one too long to keep
        size_t lines = 0;
    };

    // False at the end of the input. A last line without a newline is still a line. A failed
    // read ends the input and sets readError.
    bool Next(Block &block);
    bool readError = false;
    int error = 0; // errno of the failed read

private:
    static constexpr size_t kReadSize = 64 * 1024;
    // A line of more bytes than this is too long even after its CR is dropped.
    static constexpr size_t kLongestKept = MAX_FORMULA_LENGTH + 1;

    int fd_;
    std::string carry_;     // the start of a line whose end is still to come
    bool skipping_ = false; // inside a line known to be too long
    bool eof_ = false;
};

// Calls f(text, tooLong) for each line of a block, the CR before its newline dropped.
template <typename F> void ForEachLine(const BlockReader::Block &block, F &&f) {
    const std::string_view text = block.text;
    size_t start = 0;
    for (size_t index = 0; start < text.size(); ++index) {
        const size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const bool tooLong = (index == 0 && block.firstTooLong) ||
                             line.size() > static_cast<size_t>(MAX_FORMULA_LENGTH);
        f(tooLong ? std::string_view() : line, tooLong);
        start = end + 1;
    }
}
