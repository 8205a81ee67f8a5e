/*
 * Collects lines in a 64 KiB buffer and writes it out when the next line would not fit, or after
 * every line on a terminal. Flush retries short and interrupted writes. Its first failure is kept,
 * with a zero-byte write counted as ENOSPC, and after it nothing more is written.
 */
#include "cli/output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

Output::Output(int fd) : fd_(fd), lineByLine_(::isatty(fd) == 1) {}

void Output::WriteLine(const char *text, size_t length) {
    if (used_ + length + 1 > kBufferSize && !Flush()) return;
    if (length + 1 > kBufferSize) return; // longer than any result text
    std::memcpy(buffer_ + used_, text, length);
    used_ += length;
    buffer_[used_++] = '\n';
    if (lineByLine_) Flush();
}

bool Output::Flush() {
    size_t done = 0;
    while (done < used_ && !failed_) {
        const ssize_t wrote = ::write(fd_, buffer_ + done, used_ - done);
        if (wrote > 0)
            done += static_cast<size_t>(wrote);
        else if (wrote < 0 && errno == EINTR)
            continue;
        else {
            failed_ = true;
            error_ = wrote < 0 ? errno : ENOSPC;
        }
    }
    used_ = 0;
    return !failed_;
}
