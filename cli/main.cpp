// quorvane-calc: the calculator's engine over command-line arguments or standard input, one
// answer line per formula, each exactly the text the calculator window would show.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "cli/answers.h"
#include "cli/batch.h"
#include "engine/engine.h"
#include "resources/resources.h"
#include "resources/version.h"

namespace {

constexpr const char *kProgram = "quorvane-calc";
constexpr const char *kVersion = kQuorvaneVersion;

constexpr int kExitOk = 0;
constexpr int kExitFormulaTooLong = 1;
constexpr int kExitUsage = 2;
constexpr int kExitIoError = 3;

// Past a few threads the input and output are the limit, not the calculation.
constexpr unsigned kMostWorkers = 8;

void PrintUsage(FILE *to) {
    std::fprintf(to,
                 "Usage: %s [-e|--exact] [-p|--percent] [-c|--case-sensitive]\n"
                 "          [--format=text|tsv|json] [--] [FORMULA ...]\n"
                 "Try '%s --help' for more information.\n",
                 kProgram, kProgram);
}

void PrintHelp() {
    std::printf("Usage: %s [OPTION]... [--] [FORMULA]...\n"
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
                "  -h, --help            show this help and exit\n"
                "      --version         show the version and exit\n"
                "\n"
                "Formulas: element symbols (H, He, ... Lr), counts after a symbol or a \")\",\n"
                "groups in parentheses, and \"^\" before a symbol for one isotope, as in\n"
                "\"CuSO4(H2O)5\" or \"^13CH4\". Counts go up to 32767, mass numbers up to 999.\n"
                "A malformed formula prints \"Error\"; an empty one prints 0.00.\n"
                "\n"
                "Exit status: 0 when every formula was read, 1 when a formula was longer than\n"
                "254 characters (it prints \"Error\" and a message), 2 for a usage error,\n"
                "3 when reading or writing failed.\n",
                kProgram);
}

struct Arguments {
    CalculationOptions options;
    OutputFormat format = OutputFormat::Text;
    std::vector<const char *> formulas;
    bool help = false;
    bool version = false;
};

// GNU-style: options may stand anywhere before "--"; short ones combine ("-ep").
bool ParseArguments(int argc, char **argv, Arguments &arguments) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            arguments.formulas.push_back(argv[i]);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--exact") {
            arguments.options.exact = true;
        } else if (arg == "--percent") {
            arguments.options.percent = true;
        } else if (arg == "--case-sensitive") {
            arguments.options.translate = false;
        } else if (arg == "--format" || arg.starts_with("--format=")) {
            std::string_view value = arg.substr(std::min(arg.size(), sizeof "--format"));
            if (arg == "--format") {
                if (i + 1 == argc) {
                    std::fprintf(stderr, "%s: --format needs a value\n", kProgram);
                    return false;
                }
                value = argv[++i];
            }
            if (value == "text")
                arguments.format = OutputFormat::Text;
            else if (value == "tsv")
                arguments.format = OutputFormat::Tsv;
            else if (value == "json")
                arguments.format = OutputFormat::Json;
            else {
                std::fprintf(stderr, "%s: unknown format '%.*s' (text, tsv or json)\n", kProgram,
                             int(value.size()), value.data());
                return false;
            }
        } else if (arg == "--help") {
            arguments.help = true;
        } else if (arg == "--version") {
            arguments.version = true;
        } else if (arg[1] == '-') {
            std::fprintf(stderr, "%s: unknown option '%s'\n", kProgram, argv[i]);
            return false;
        } else {
            for (char letter : arg.substr(1)) {
                switch (letter) {
                case 'e': arguments.options.exact = true; break;
                case 'p': arguments.options.percent = true; break;
                case 'c': arguments.options.translate = false; break;
                case 'h': arguments.help = true; break;
                default:
                    std::fprintf(stderr, "%s: unknown option '-%c'\n", kProgram, letter);
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    if (arguments.help) {
        PrintHelp();
        return std::fflush(stdout) == 0 ? kExitOk : kExitIoError;
    }
    if (arguments.version) {
        std::printf("%s (Quorvane) %s\n", kProgram, kVersion);
        return std::fflush(stdout) == 0 ? kExitOk : kExitIoError;
    }

    // A closed pipe shows as a failed write, reported below, rather than a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    const HINSTANCE instance = RegisterModule(QuorvaneResources);

    int writeError = 0, readError = 0;
    bool tooLongSeen = false;
    if (arguments.format == OutputFormat::Tsv)
        writeError = WriteAll(STDOUT_FILENO, kTsvHeader, sizeof kTsvHeader - 1);
    if (writeError != 0) {
    } else if (!arguments.formulas.empty()) {
        Answers answers(arguments.options, arguments.format, instance);
        unsigned long number = 0;
        for (const char *formula : arguments.formulas)
            answers.Answer(formula, false, "argument", ++number);
        WriteAll(STDERR_FILENO, answers.Messages().data(), answers.Messages().size());
        writeError = WriteAll(STDOUT_FILENO, answers.Data(), answers.Size());
        tooLongSeen = answers.TooLongSeen();
    } else {
        BlockReader reader(STDIN_FILENO);
        const BatchOutcome outcome =
            RunBatch(reader, STDOUT_FILENO, STDERR_FILENO, arguments.options, arguments.format,
                     instance, std::min(AvailableProcessors(), kMostWorkers));
        writeError = outcome.writeError;
        tooLongSeen = outcome.tooLongSeen;
        if (reader.readError) readError = reader.error;
    }

    if (writeError != 0) {
        std::fprintf(stderr, "%s: cannot write the output: %s\n", kProgram,
                     std::strerror(writeError));
        return kExitIoError;
    }
    if (readError != 0) {
        std::fprintf(stderr, "%s: cannot read the input: %s\n", kProgram, std::strerror(readError));
        return kExitIoError;
    }
    return tooLongSeen ? kExitFormulaTooLong : kExitOk;
}
