// The batch page's engine: quorvane-calc's own answering (cli/answers.h) over a list of
// formulas the page hands over, with nothing leaving the browser.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "cli/answers.h"
#include "cli/block_reader.h"
#include "resources/resources.h"

namespace {

HINSTANCE Instance() {
    static const HINSTANCE instance = RegisterModule(QuorvaneResources);
    return instance;
}

// The rows of the last answer: quorvane-calc's own CSV form, header first, which the page
// offers for download as it is and shows as a table.
std::string Rows;
std::string Messages;

} // namespace

extern "C" {

// Answers each line of text (size bytes; the CR before a newline dropped; a last line without
// a newline is a line) exactly as `quorvane-calc --format=csv` (with `-c` when
// caseSensitive) answers its standard input. Returns the rows; batch_size gives their length
// and batch_messages the messages about lines too long to read, one a line.
EMSCRIPTEN_KEEPALIVE const char *batch_answer(const char *text, size_t size, int caseSensitive) {
    CalculationOptions options;
    options.translate = caseSensitive == 0;
    Answers answers(options, OutputFormat::Csv, Instance());
    BlockReader::Block block;
    block.Assign(std::string_view(text, size));
    unsigned long number = 1;
    ForEachLine(block, [&](std::string_view line, bool tooLong) {
        answers.Answer(line, tooLong, "line", number++);
    });
    Rows.assign(kCsvHeader);
    Rows.append(answers.Data(), answers.Size());
    Messages = answers.Messages();
    return Rows.c_str();
}

EMSCRIPTEN_KEEPALIVE size_t batch_size() {
    return Rows.size();
}

EMSCRIPTEN_KEEPALIVE const char *batch_messages() {
    return Messages.c_str();
}
}
