// Reads input in blocks of whole lines, with memory that does not grow with the input however
// long a line is: of a line longer than a formula can be, only its start is kept (enough to
// show it and to know that it is too long). Each block is about one read, so a person typing
// gets each line at once.
#pragma once

#include <bit>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/formula.h"
#include "engine/quick_evaluator.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Appends to `text` what one read of `fd` gives, at most `size` bytes (a read interrupted by a
// signal is made again), and returns what read returned: the byte count, 0 at the end of the
// input, -1 with errno set after a failure.
long AppendRead(int fd, std::string &text, size_t size);

class BlockReader {
public:
    explicit BlockReader(int fd) : fd_(fd) {}

    // The first kKeptOfLongLine bytes of a longer line are kept: more than a formula can have
    // even after a CR is dropped, so a kept start is still seen as too long.
    static constexpr size_t kKeptOfLongLine = MAX_FORMULA_LENGTH + 2;

    struct Block {
        // Whole lines, each ending in '\n' (long ones cut to their start), then
        // kQuickReadAhead NULs, so that a formula can be read where it lies.
        std::string text;
        size_t lines = 0;
        std::string_view Lines() const {
            return std::string_view(text).substr(0, text.size() - kQuickReadAhead);
        }
        // Holds the lines of `input` (for a caller with its text in memory): a last line
        // without a newline gets one, and the NULs follow.
        void Assign(std::string_view input);
    };

    // False at the end of the input. A last line without a newline is still a line. A failed
    // read ends the input and sets readError.
    bool Next(Block &block);
    bool readError = false;
    int error = 0; // errno of the failed read

private:
    static constexpr size_t kReadSize = 64 * 1024;

    int fd_;
    std::string carry_;     // the start of a line whose end is still to come
    bool skipping_ = false; // the rest of a long line, whose start is kept, is being dropped
    bool eof_ = false;
};

// Where the newline that ends the line at `start` of a block's lines is: for a short line (most
// are) from the 32 bytes there, which the NULs after the lines keep readable, without a call.
inline size_t LineEnd(std::string_view lines, size_t start) {
#if defined(__SSE2__)
    const auto newlines = [&](size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(lines.data() + at));
        return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
    };
    static_assert(kQuickReadAhead >= 32);
    const uint32_t found = newlines(start) | newlines(start + 16) << 16;
    if (found != 0) return start + size_t(std::countr_zero(found));
#endif
    return lines.find('\n', start);
}

// Calls f(text, tooLong) for each line of a block, the CR before its newline dropped. A line
// too long to be a formula comes with tooLong set and its first kKeptOfLongLine bytes (a CR at
// their end dropped), wherever the blocks were cut.
template <typename F> void ForEachLine(const BlockReader::Block &block, F &&f) {
    const std::string_view text = block.Lines();
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = LineEnd(text, start);
        std::string_view line = text.substr(start, end - start);
        // A long line is given as the reader keeps one that a block boundary cut: its start.
        if (line.size() > BlockReader::kKeptOfLongLine)
            line = line.substr(0, BlockReader::kKeptOfLongLine);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line, line.size() > static_cast<size_t>(MAX_FORMULA_LENGTH));
        start = end + 1;
    }
}
