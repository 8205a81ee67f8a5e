// Standard output in large blocks (or line by line on a terminal), with every write checked:
// a closed pipe or a full disk is reported, never a silently shortened output.
#pragma once

#include <cstddef>

class Output {
public:
    explicit Output(int fd);
    ~Output() { Flush(); }

    // Appends text and a newline; on a terminal the line is written at once.
    void WriteLine(const char *text, size_t length);
    // Writes what is held; false (with errno kept) when a write failed, now or before.
    bool Flush();
    bool failed() const { return failed_; }
    int error() const { return error_; } // errno of the failed write

private:
    static constexpr size_t kBufferSize = 1 << 16;
    int fd_;
    bool lineByLine_;
    bool failed_ = false;
    int error_ = 0;
    size_t used_ = 0;
    char buffer_[kBufferSize];
};
