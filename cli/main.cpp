// quorvane-calc: the calculator's engine over command-line arguments or standard input, one
// answer line per formula, each exactly the text the calculator window would show; or a row of
// a table or a JSON object with every figure and the reasons of each error.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "cli/answers.h"
#include "cli/batch.h"
#include "cli/lab_options.h"
#include "engine/engine.h"
#include "resources/resources.h"
#include "resources/version.h"

namespace {

// The same program name begins every message here, as it does in lab_options.cpp.
constexpr const char *kProgram = "quorvane-calc";
constexpr const char *kVersion = kQuorvaneVersion;

// These are the exit statuses HelpText describes; a broken pipe ends the program by SIGPIPE
// instead of any of them.
constexpr int kExitOk = 0;
constexpr int kExitFormulaTooLong = 1;
constexpr int kExitUsage = 2;
constexpr int kExitIoError = 3;

// Past a few threads the input and output are the limit, not the calculation.
constexpr unsigned kMostWorkers = 8;

// Written to standard error after every usage error, which then exits with status 2.
void PrintUsage(FILE *to) {
    std::fprintf(to,
                 "Usage: %s [-e|--exact] [-p|--percent] [-c|--case-sensitive]\n"
                 "          [--format=text|tsv|csv|json] [--explain] [--field=N [--header]]\n"
                 "          [--data=classic|2021] [--syntax=classic|extended]\n"
                 "          [--charge=Z|--adduct=ADDUCT] [--pattern [--resolution=U]\n"
                 "          [--threshold=PCT]] [--] [FORMULA ...]\n"
                 "Try '%s --help' for more information.\n",
                 kProgram, kProgram);
}

std::string HelpText() {
    // The help, with LabHelpText's part put in at its %s, is formatted into this fixed buffer;
    // snprintf stops at its size.
    char text[8192];
    std::snprintf(
        text, sizeof text,
        "Usage: %s [OPTION]... [--] [FORMULA]...\n"
        "Print the molecular mass of each chemical FORMULA, one line each, exactly as the\n"
        "Quorvane calculator window shows it. Without FORMULA, read one formula per line\n"
        "of standard input (a CR before the newline is ignored).\n"
        "\n"
        "  -e, --exact           exact (monoisotopic) mass with nine decimals\n"
        "                        (default: molecular mass from average atomic weights,\n"
        "                        two decimals)\n"
        "  -p, --percent         mass percent of each element, in atomic-number order\n"
        "  -c, --case-sensitive  read element symbols only in their exact letter case\n"
        "                        (default: wrong case is tolerated as a last resort)\n"
        "      --format=FORMAT   text (the default: the result field's text), tsv, csv\n"
        "                        (a header, then formula, mass, exact_mass, percent,\n"
        "                        exact_percent, hill, error, warnings) or json (one object\n"
        "                        a line); all but text give every figure, whatever -e, -p\n"
        "      --explain         say on standard error why a formula is Error, and which\n"
        "                        readings were accepted but are doubtful, as compilers do:\n"
        "                        <stdin>:LINE:COLUMN: error: MESSAGE (or <args>:N:...)\n"
        "      --field=N         with --format=tsv or csv: standard input is a table of\n"
        "                        that format; the formula is field N (from 1) of each\n"
        "                        record, written back with the answer's columns after it\n"
        "      --header          with --field: the first record is the header\n"
        "  -h, --help            show this help and exit\n"
        "      --version         show the version and exit\n"
        "\n"
        "%s"
        "\n"
        "Formulas: element symbols (H, He, ... Lr), counts after a symbol or a \")\",\n"
        "groups in parentheses, and \"^\" with a mass number before a symbol for one\n"
        "isotope, as in \"CuSO4(H2O)5\" or \"^13CH4\". Counts go up to 32767, mass numbers\n"
        "up to 999; a \"^\" without a mass number is ignored. A malformed formula prints\n"
        "\"Error\"; an empty one prints 0.00. The element and isotope data are the\n"
        "calculator's own built-in table; no file is read.\n"
        "\n"
        "Exit status: 0 when every formula was read, 1 when a formula was longer than\n"
        "254 characters (it prints \"Error\" and a message), 2 for a usage error,\n"
        "3 when reading or writing failed. When the reader of the output goes away\n"
        "(a closed pipe), the program ends quietly by SIGPIPE, as other tools do.\n",
        kProgram, LabHelpText().c_str());
    return text;
}

// Holds everything the command line gives: the settings for the answers, the formulas in argument
// order as pointers into argv, and whether --help or --version was asked for.
struct Arguments {
    AnswerSettings settings;
    std::vector<const char *> formulas;
    bool help = false;
    bool version = false;
};

// The value must be one of the four names exactly, in lowercase.
bool ParseFormat(std::string_view value, OutputFormat &format) {
    const struct {
        const char *name;
        OutputFormat format;
    } formats[] = {{"text", OutputFormat::Text},
                   {"tsv", OutputFormat::Tsv},
                   {"csv", OutputFormat::Csv},
                   {"json", OutputFormat::Json}};
    for (const auto &known : formats)
        if (value == known.name) {
            format = known.format;
            return true;
        }
    std::fprintf(stderr, "%s: unknown format '%.*s' (text, tsv, csv or json)\n", kProgram,
                 int(value.size()), value.data());
    return false;
}

bool ParseField(std::string_view value, int &field) {
    int number = 0;
    // At most nine digits are allowed, so number stays below 10^9 and cannot overflow an int. A
    // non-digit still feeds the sum, but digits then turns false and the value is refused. "0"
    // fails the check for 1.
    bool digits = !value.empty() && value.size() <= 9;
    for (char c : value) {
        digits = digits && c >= '0' && c <= '9';
        number = number * 10 + (c - '0');
    }
    if (!digits || number < 1) {
        std::fprintf(stderr, "%s: --field needs a field number from 1, not '%.*s'\n", kProgram,
                     int(value.size()), value.data());
        return false;
    }
    field = number;
    return true;
}

// GNU-style: options may stand anywhere before "--"; short ones combine ("-ep").
// Short options, combined or not ("-ep"); false after naming one that is unknown.
bool ParseShortOptions(std::string_view letters, Arguments &arguments) {
    // Each letter is applied as it is met, so in "-ex" the -e is set before x is found unknown.
    // The false return still ends parsing with a usage error.
    AnswerSettings &settings = arguments.settings;
    for (char letter : letters) {
        switch (letter) {
        case 'e': settings.options.exact = true; break;
        case 'p': settings.options.percent = true; break;
        case 'c': settings.options.translate = false; break;
        case 'h': arguments.help = true; break;
        default: std::fprintf(stderr, "%s: unknown option '-%c'\n", kProgram, letter); return false;
        }
    }
    return true;
}

// Options that only make sense together, and formulas where standard input is to be read.
bool OptionsFitTogether(const AnswerSettings &settings, const Arguments &arguments) {
    // Only table formats can be read back as records, so --field needs tsv or csv. With --field
    // the formulas come from standard input, so formula arguments are refused, and --header only
    // describes such records.
    const bool table = settings.format == OutputFormat::Tsv || settings.format == OutputFormat::Csv;
    if (settings.field > 0 && !table) {
        std::fprintf(stderr, "%s: --field needs --format=tsv or --format=csv\n", kProgram);
        return false;
    }
    if (settings.field > 0 && !arguments.formulas.empty()) {
        std::fprintf(stderr, "%s: --field reads its records from standard input: no FORMULA\n",
                     kProgram);
        return false;
    }
    if (settings.header && settings.field == 0) {
        std::fprintf(stderr, "%s: --header goes with --field\n", kProgram);
        return false;
    }
    return true;
}

bool ParseArguments(int argc, char **argv, Arguments &arguments) {
    AnswerSettings &settings = arguments.settings;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        // The options beyond the calculator's first: each is read there, or left to the others.
        const OptionRead lab = !optionsEnded && arg.starts_with("--")
                                   ? ParseLabOption(argc, argv, i, settings)
                                   : OptionRead::NotOne;
        // ParseLabOption saw only arguments starting with "--" before a "--", and it may have
        // advanced i past a separate value. Failed has already printed its message.
        if (lab == OptionRead::Failed) return false;
        if (lab == OptionRead::Read) continue;
        // A lone "-", anything not starting with '-', and everything after "--" are formulas, so a
        // formula such as "-x" can be given after "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            arguments.formulas.push_back(argv[i]);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--exact") {
            settings.options.exact = true;
        } else if (arg == "--percent") {
            settings.options.percent = true;
        } else if (arg == "--case-sensitive") {
            settings.options.translate = false;
        } else if (arg == "--explain") {
            settings.explain = true;
        } else if (arg == "--header") {
            settings.header = true;
        } else if (NamesOption(arg, "--format")) {
            if (!OptionValue("--format", argc, argv, i, value) ||
                !ParseFormat(value, settings.format))
                return false;
        } else if (NamesOption(arg, "--field")) {
            if (!OptionValue("--field", argc, argv, i, value) || !ParseField(value, settings.field))
                return false;
        } else if (arg == "--help") {
            arguments.help = true;
        } else if (arg == "--version") {
            arguments.version = true;
        } else if (arg[1] == '-') {
            // Reached only by an argument with two leading dashes that nothing matched; one with a
            // single dash goes to ParseShortOptions below.
            std::fprintf(stderr, "%s: unknown option '%s'\n", kProgram, argv[i]);
            return false;
        } else if (!ParseShortOptions(arg.substr(1), arguments)) {
            return false;
        }
    }
    // --help and --version skip the checks of option combinations, so "--help --field=2" still
    // prints the help.
    return arguments.help || arguments.version ||
           (OptionsFitTogether(settings, arguments) && LabOptionsFitTogether(settings));
}

// A reader that went away ends the program as it ends the standard tools: by SIGPIPE, quietly.
// It was ignored while the answers were written, so that the writing stopped in order.
[[noreturn]] void EndByBrokenPipe() {
    // The default action is restored and SIGPIPE unblocked, in case the process inherited it
    // blocked, so raise ends the process by the signal. The status 128 + SIGPIPE is only for the
    // case where raise returns.
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(SIGPIPE);
    _exit(128 + SIGPIPE); // not reached
}

// The exit status after writing failed with `error` (an errno), with its message.
int WriteFailure(int error) {
    // EPIPE never returns here, because the program ends by SIGPIPE. Any other error prints its
    // strerror text and gives status 3.
    if (error == EPIPE) EndByBrokenPipe();
    std::fprintf(stderr, "%s: cannot write the output: %s\n", kProgram, std::strerror(error));
    return kExitIoError;
}

// Writes a text to standard output at once, as the answers are written.
int WriteText(const std::string &text) {
    // A result of 0 from WriteAll is success; anything else is treated as an errno.
    const int error = WriteAll(STDOUT_FILENO, text.data(), text.size());
    return error == 0 ? kExitOk : WriteFailure(error);
}

} // namespace

int main(int argc, char **argv) {
    // Writes to a closed pipe fail with EPIPE instead of ending the program in the middle of
    // an answer; EndByBrokenPipe ends it then. Ignored, not left as found: a parent may have
    // left it ignored, and the end is by the default action.
    std::signal(SIGPIPE, SIG_IGN);

    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    if (arguments.help) return WriteText(HelpText());
    if (arguments.version)
        return WriteText(std::string(kProgram) + " (Quorvane) " + kVersion + "\n");

    AnswerSettings &settings = arguments.settings;
    // Carets are drawn only when --explain was given and standard error is a terminal.
    settings.carets = settings.explain && isatty(STDERR_FILENO) == 1;
    const HINSTANCE instance = RegisterModule(QuorvaneResources);

    int writeError = 0, readError = 0;
    bool tooLongSeen = false;
    // A table of formulas has a header of its own; one of records brings its own, if any.
    const bool table = settings.format == OutputFormat::Tsv || settings.format == OutputFormat::Csv;
    // Only a table of formulas gets a header made here. With --field the records are copied
    // through, and any header they have is the input's own.
    if (settings.field == 0 && table) {
        const std::string header =
            TableHeader(settings.format == OutputFormat::Tsv ? '\t' : ',', settings.Extra());
        writeError = WriteAll(STDOUT_FILENO, header.data(), header.size());
    }
    // At most kMostWorkers threads are used, and fewer on a machine with fewer processors.
    const unsigned workers = std::min(AvailableProcessors(), kMostWorkers);
    // A failed header write leaves this branch empty: nothing is read or answered, and the failure
    // is reported below.
    if (writeError != 0) {
    } else if (!arguments.formulas.empty()) {
        // Formula arguments are all answered first and kept in memory. Their messages then go to
        // standard error before the answers go to standard output.
        Answers answers(settings, instance);
        unsigned long number = 0;
        for (const char *formula : arguments.formulas)
            answers.Answer(formula, false, "argument", ++number);
        const std::string &messages = answers.Messages();
        // A closed standard error is treated like a closed standard output and ends the program by
        // SIGPIPE; the answers are then not written at all.
        if (WriteAll(STDERR_FILENO, messages.data(), messages.size()) == EPIPE)
            writeError = EPIPE;
        else
            writeError = WriteAll(STDOUT_FILENO, answers.Data(), answers.Size());
        tooLongSeen = answers.TooLongSeen();
    } else if (settings.field > 0) {
        // The record syntax follows the format, which OptionsFitTogether has already limited to
        // tsv or csv.
        RecordReader reader(STDIN_FILENO, settings.format == OutputFormat::Tsv ? TableSyntax::Tsv
                                                                               : TableSyntax::Csv);
        const BatchOutcome outcome =
            RunBatch(reader, STDOUT_FILENO, STDERR_FILENO, settings, instance, workers);
        writeError = outcome.writeError;
        tooLongSeen = outcome.tooLongSeen;
        // The reader's own errno is kept, to be reported once RunBatch has finished.
        if (reader.readError) readError = reader.error;
    } else {
        BlockReader reader(STDIN_FILENO);
        const BatchOutcome outcome =
            RunBatch(reader, STDOUT_FILENO, STDERR_FILENO, settings, instance, workers);
        writeError = outcome.writeError;
        tooLongSeen = outcome.tooLongSeen;
        if (reader.readError) readError = reader.error;
    }

    // A write failure outranks a read failure, and both outrank a too-long formula: a run with a
    // failed read and a too-long formula exits with 3, not 1.
    if (writeError != 0) return WriteFailure(writeError);
    if (readError != 0) {
        std::fprintf(stderr, "%s: cannot read the input: %s\n", kProgram, std::strerror(readError));
        return kExitIoError;
    }
    // Status 1 is returned when any formula was too long, even though every other formula was
    // answered.
    return tooLongSeen ? kExitFormulaTooLong : kExitOk;
}
