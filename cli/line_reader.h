// Reads lines from a file descriptor in large blocks with constant memory, however long a
// line is: a line longer than a formula can be is reported as too long and its bytes skipped.
#pragma once

#include <cstddef>
#include <string_view>

class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}

    struct Line {
        std::string_view text; // without the newline and a trailing CR; empty when tooLong
        bool tooLong;
    };

    // False at the end of the input. A last line without a newline is still a line.
    // A failed read ends the input and sets readError.
    bool Next(Line &line);
    // True when Next would have to wait for more input before it can return a line.
    bool WouldWait() const;
    bool readError = false;
    int error = 0; // errno of the failed read

private:
    static constexpr size_t kBufferSize = 1 << 16;
    // A line of more bytes than this is too long even after its CR is dropped.
    static constexpr size_t kLongestKept = 255;

    bool Fill(); // reads more after compacting; false at end of input or on error
    void Take(size_t stop, bool skipping, Line &line);
    int fd_;
    size_t start_ = 0, end_ = 0;
    bool eof_ = false;
    char buffer_[kBufferSize];
};
