#include "cli/block_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

long AppendRead(int fd, std::string &text, size_t size) {
    const size_t old = text.size();
    text.resize(old + size);
    ssize_t got;
    do got = ::read(fd, text.data() + old, size);
    while (got < 0 && errno == EINTR);
    text.resize(old + size_t(std::max<ssize_t>(got, 0)));
    return long(got);
}

void BlockReader::Block::Assign(std::string_view input) {
    text.assign(input);
    if (!text.empty() && text.back() != '\n') text += '\n';
    lines = size_t(std::count(text.begin(), text.end(), '\n'));
    text.append(kQuickReadAhead, '\0');
}

bool BlockReader::Next(Block &block) {
    block.text.assign(carry_);
    carry_.clear();
    for (;;) {
        if (eof_) {
            if (block.text.empty()) return false;
            block.text += '\n'; // a last line without a newline
            skipping_ = false;
            break;
        }
        const size_t old = block.text.size();
        const long got = AppendRead(fd_, block.text, kReadSize);
        if (got <= 0) {
            if (got < 0) {
                readError = true;
                error = errno;
            }
            eof_ = true;
            continue;
        }
        if (skipping_) {
            // The bytes up to the newline belong to a long line whose start is already kept.
            const void *newline = std::memchr(block.text.data() + old, '\n', size_t(got));
            if (newline == nullptr) {
                block.text.resize(old);
                continue;
            }
            const size_t end = size_t(static_cast<const char *>(newline) - block.text.data());
            block.text.erase(old, end - old);
            skipping_ = false;
        }
        const void *last = memrchr(block.text.data() + old, '\n', block.text.size() - old);
        if (last == nullptr) {
            // No line ends yet: the text is one line. Past a formula's length only its start
            // is of use.
            if (block.text.size() > kKeptOfLongLine) {
                block.text.resize(kKeptOfLongLine);
                skipping_ = true;
            }
            continue;
        }
        const size_t end = size_t(static_cast<const char *>(last) - block.text.data()) + 1;
        carry_.assign(block.text, end);
        block.text.resize(end);
        if (carry_.size() > kKeptOfLongLine) {
            carry_.resize(kKeptOfLongLine);
            skipping_ = true;
        }
        break;
    }
    block.lines = size_t(std::count(block.text.begin(), block.text.end(), '\n'));
    block.text.append(kQuickReadAhead, '\0');
    return true;
}
