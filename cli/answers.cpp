#include "cli/answers.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

void Answers::Reserve(size_t more) {
    if (size_ + more <= capacity_) return;
    const size_t capacity = std::max(capacity_ * 2, size_ + more + 4096);
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (size_ > 0) std::memcpy(grown.get(), text_.get(), size_);
    text_ = std::move(grown);
    capacity_ = capacity;
}

void Answers::Answer(std::string_view formula, bool tooLong, const char *origin,
                     unsigned long number) {
    if (tooLong || formula.size() > static_cast<size_t>(MAX_FORMULA_LENGTH)) {
        messages_ += "quorvane-calc: ";
        messages_ += origin;
        messages_ += ' ';
        messages_ += std::to_string(number);
        messages_ +=
            ": formula longer than " + std::to_string(MAX_FORMULA_LENGTH) + " characters\n";
        tooLongSeen_ = true;
        tooLong = true;
        formula = std::string_view("\0", 1); // an unreadable text: the error text
    }
    if (format_ != OutputFormat::Text) return AnswerRecord(formula, tooLong);
    Reserve(RESULT_TEXT_SIZE + 1);
    char *text = text_.get() + size_;
    const int length = CalculateResultText(formula, options_, instance_, text);
    text[length] = '\n';
    size_ += static_cast<size_t>(length) + 1;
}

void Answers::AnswerRecord(std::string_view formula, bool tooLong) {
    MassOutcome average, exact;
    EvaluateBothMasses(formula, options_.translate, average, exact);
    const Record record{tooLong ? nullptr : &formula, average, exact};
    record_.clear();
    if (format_ == OutputFormat::Tsv)
        AppendTsvRow(record_, record, instance_);
    else
        AppendJsonLine(record_, record, instance_);
    Reserve(record_.size());
    std::memcpy(text_.get() + size_, record_.data(), record_.size());
    size_ += record_.size();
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
            return wrote < 0 ? errno : ENOSPC;
        }
    }
    return 0;
}
