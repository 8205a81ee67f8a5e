// Answers of quorvane-calc collected in memory before they are written: the result lines, and
// the messages about formulas too long to read.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/calculation.h"

class Answers {
public:
    Answers(const CalculationOptions &options, HINSTANCE instance)
        : options_(options), instance_(instance) {}

    // Appends the result line of one formula. A formula too long to read answers "Error" and
    // adds a message naming it by `origin` ("line", "argument") and `number`.
    void Answer(std::string_view formula, bool tooLong, const char *origin, unsigned long number);

    const char *data() const { return text_.get(); }
    size_t size() const { return size_; }
    const std::string &messages() const { return messages_; }
    bool tooLongSeen() const { return tooLongSeen_; }
    void Clear() {
        size_ = 0;
        messages_.clear();
    }

private:
    void Reserve(size_t more);

    CalculationOptions options_;
    HINSTANCE instance_;
    std::unique_ptr<char[]> text_;
    size_t size_ = 0, capacity_ = 0;
    std::string messages_;
    bool tooLongSeen_ = false;
};

// Writes all of data to fd, going on after short writes and interruptions. Returns 0, or the
// errno of the failure.
int WriteAll(int fd, const char *data, size_t size);
