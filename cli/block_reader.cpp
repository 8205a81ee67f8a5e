#include "cli/block_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The newlines of a text: sixteen bytes at a time, each lane counting its matches in a byte
// (at most 255 rounds), the lanes' counts summed by psadbw.
size_t CountNewlines(std::string_view text) {
    size_t count = 0, at = 0;
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
    while (text.size() - at >= 16) {
        __m128i lanes = zero;
        for (int round = 0; round < 255 && text.size() - at >= 16; ++round, at += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + at));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(v, newline)); // a match is -1
        }
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += size_t(_mm_cvtsi128_si64(sums)) +
                 size_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    return count + size_t(std::count(text.begin() + long(at), text.end(), '\n'));
}

} // namespace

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
    lines = CountNewlines(text);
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
    block.lines = CountNewlines(block.text);
    block.text.append(kQuickReadAhead, '\0');
    return true;
}
