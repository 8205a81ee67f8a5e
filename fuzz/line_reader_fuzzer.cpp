// The batch tool's input side on any bytes: the block reader must give exactly the lines of
// the input (CR before the newline dropped, over-long ones flagged) in blocks of bounded size,
// and a whole batch run must answer each line with one line of the right shape.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "cli/batch.h"
#include "fuzz/result_shape.h"
#include "resources/resources.h"

namespace {

void Check(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// A file in memory holding data, positioned at its start.
int MemoryFile(std::string_view data) {
    const int fd = memfd_create("fuzz", 0);
    Check(fd >= 0, "memfd_create failed");
    Check(write(fd, data.data(), data.size()) == ssize_t(data.size()), "write failed");
    lseek(fd, 0, SEEK_SET);
    return fd;
}

std::string ReadAll(int fd) {
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char buffer[65536];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    if (size == 0) return 0;
    const unsigned flags = bytes[0];
    // Runs of the second byte stretch the input past the reader's buffer at times.
    std::string data(reinterpret_cast<const char *>(bytes + 1), size - 1);
    if ((flags & 0x80) && !data.empty())
        data = std::string(70000 + size_t(flags & 0x3F) * 997, data[0]) + data;

    // What the lines must be.
    std::vector<std::string> expected;
    for (size_t start = 0; start < data.size();) {
        size_t end = data.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = data.size();
        std::string line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        expected.push_back(line);
        start = last ? end : end + 1;
    }

    const int in = MemoryFile(data);
    BlockReader reader(in);
    BlockReader::Block block;
    size_t count = 0;
    while (reader.Next(block)) {
        size_t inBlock = 0;
        ForEachLine(block, [&](std::string_view line, bool tooLong) {
            Check(count < expected.size(), "more lines than the input has");
            const std::string &want = expected[count++];
            if (want.size() > 254)
                Check(tooLong && line.empty(), "long line not flagged");
            else
                Check(!tooLong && line == want, "line differs");
            ++inBlock;
        });
        Check(inBlock == block.lines, "line count of a block");
        Check(block.text.size() <= 64 * 1024 + 256, "a block larger than one read");
    }
    Check(count == expected.size() && !reader.readError, "lines lost");

    // A whole run over the same input, in the format and options the flags pick.
    static const HINSTANCE instance = RegisterModule(QuorvaneResources);
    CalculationOptions options;
    options.translate = (flags & 1) != 0;
    options.exact = ((flags >> 1) & 1) != 0;
    options.percent = ((flags >> 2) & 1) != 0;
    lseek(in, 0, SEEK_SET);
    BlockReader again(in);
    const int out = MemoryFile(""), err = MemoryFile("");
    const BatchOutcome outcome =
        RunBatch(again, out, err, options, OutputFormat::Text, instance, (flags & 0x40) ? 2 : 1);
    Check(outcome.writeError == 0, "write failed");
    const std::string answers = ReadAll(out);
    size_t answered = 0;
    for (size_t start = 0; start < answers.size(); ++answered) {
        const size_t end = answers.find('\n', start);
        Check(end != std::string::npos, "answer without newline");
        Check(IsResultText(std::string_view(answers).substr(start, end - start), options.exact,
                           options.percent),
              "not a result text");
        start = end + 1;
    }
    Check(answered == expected.size(), "not one answer per line");
    Check(outcome.tooLongSeen == (ReadAll(err).size() > 0), "message and status disagree");
    close(in);
    close(out);
    close(err);
    return 0;
}
