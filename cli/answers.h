// Answers of quorvane-calc collected in memory before they are written: the result lines, and
// the messages about formulas too long to read.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "cli/records.h"
#include "engine/engine.h"

class Answers {
public:
    Answers(const CalculationOptions &options, OutputFormat format, HINSTANCE instance)
        : options_(options), format_(format), instance_(instance) {}

    // Appends the answer line of one formula in the chosen format. A formula too long to read
    // answers "Error" and adds a message naming it by `origin` ("line", "argument") and `number`.
    void Answer(std::string_view formula, bool tooLong, const char *origin, unsigned long number);

    const char *Data() const { return text_.get(); }
    size_t Size() const { return size_; }
    const std::string &Messages() const { return messages_; }
    bool TooLongSeen() const { return tooLongSeen_; }
    void Clear() {
        size_ = 0;
        messages_.clear();
    }

private:
    void Reserve(size_t more);
    void AnswerRecord(std::string_view formula, bool tooLong);

    CalculationOptions options_;
    OutputFormat format_;
    HINSTANCE instance_;
    std::unique_ptr<char[]> text_;
    size_t size_ = 0, capacity_ = 0;
    std::string messages_;
    std::string record_; // one tab-separated or JSON line, before it is appended
    bool tooLongSeen_ = false;
};

// Writes all of data to fd, going on after short writes and interruptions. Returns 0, or the
// errno of the failure.
int WriteAll(int fd, const char *data, size_t size);
