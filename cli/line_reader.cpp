/*
 * Splits a file descriptor's input into lines inside one fixed 64 KiB buffer. Next looks for a
 * newline between start_ and end_; when there is none, it calls Fill, which first slides the
 * unread bytes to the front. A line whose kept length would reach 255 bytes is flagged tooLong and
 * its bytes are dropped as they arrive.
 */
#include "cli/line_reader.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

bool LineReader::Fill() {
    if (eof_) return false;
    if (start_ > 0) {
        std::memmove(buffer_, buffer_ + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_ + end_, kBufferSize - end_);
        if (got > 0) {
            end_ += static_cast<size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            readError = true;
            error = errno;
        }
        eof_ = true;
        return false;
    }
}

void LineReader::Take(size_t stop, bool skipping, Line &line) {
    size_t length = stop - start_;
    if (length > 0 && buffer_[stop - 1] == '\r') --length;
    // With kLongestKept at 255, a line of 254 bytes plus a CR is kept, while a line of 255 bytes
    // is tooLong.
    line.tooLong = skipping || length >= kLongestKept;
    line.text = line.tooLong ? std::string_view() : std::string_view(buffer_ + start_, length);
}

bool LineReader::Next(Line &line) {
    bool skipping = false; // the line is already known to be too long; its bytes are dropped
    size_t scanned = start_;
    for (;;) {
        const void *newline = std::memchr(buffer_ + scanned, '\n', end_ - scanned);
        if (newline != nullptr) {
            const size_t stop = static_cast<size_t>(static_cast<const char *>(newline) - buffer_);
            Take(stop, skipping, line);
            start_ = stop + 1;
            return true;
        }
        if (end_ - start_ > kLongestKept) {
            skipping = true;
            start_ = end_ = 0;
        }
        const size_t pending = end_ - start_;
        if (!Fill()) {
            if (end_ == start_ && !skipping) return false;
            Take(end_, skipping, line); // a last line without a newline
            start_ = end_;
            return true;
        }
        // Bytes already searched for a newline are not searched again after Fill.
        scanned = start_ + pending;
    }
}

bool LineReader::WouldWait() const {
    return !eof_ && std::memchr(buffer_ + start_, '\n', end_ - start_) == nullptr;
}
