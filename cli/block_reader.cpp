#include "cli/block_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

bool BlockReader::Next(Block &block) {
    block.text.assign(carry_);
    carry_.clear();
    block.firstTooLong = skipping_;
    for (;;) {
        if (eof_) {
            if (block.text.empty() && !skipping_) return false;
            block.text += '\n'; // a last line without a newline
            skipping_ = false;
            break;
        }
        const size_t old = block.text.size();
        block.text.resize(old + kReadSize);
        ssize_t got;
        do got = ::read(fd_, block.text.data() + old, kReadSize);
        while (got < 0 && errno == EINTR);
        block.text.resize(old + size_t(std::max<ssize_t>(got, 0)));
        if (got <= 0) {
            if (got < 0) {
                readError = true;
                error = errno;
            }
            eof_ = true;
            continue;
        }
        const void *last = memrchr(block.text.data() + old, '\n', size_t(got));
        if (last == nullptr) {
            // No line ends yet. Past the longest formula the bytes are of no use: drop them.
            if (block.text.size() > kLongestKept) {
                block.text.clear();
                block.firstTooLong = skipping_ = true;
            }
            continue;
        }
        const size_t end = size_t(static_cast<const char *>(last) - block.text.data()) + 1;
        carry_.assign(block.text, end);
        block.text.resize(end);
        skipping_ = carry_.size() > kLongestKept;
        if (skipping_) carry_.clear();
        break;
    }
    block.lines = size_t(std::count(block.text.begin(), block.text.end(), '\n'));
    return true;
}
