/*
 * Reads the command-line options that go beyond the calculator's into AnswerSettings and checks
 * how they combine. ParseLabOption looks its argument up in a table of names and parsers.
 * NamesOption and OptionValue, which main.cpp also uses, accept both "--name=value" and "--name
 * value". LabOptionsFitTogether judges the settings as a whole, so it belongs after every argument
 * has been read.
 */
#include "cli/lab_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char *kProgram = "quorvane-calc";

void Complain(const std::string &message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
}

std::string Quote(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted += '\'';
    return quoted;
}

bool ParseData(std::string_view value, AnswerSettings &settings) {
    // A null result means no data set has that name. The pointer kept here is the one
    // LabOptionsFitTogether later asks whether the set has isotopic compositions.
    const DataSet *set = FindDataSet(value);
    if (set == nullptr) {
        Complain("unknown data set " + Quote(value) + " (classic or 2021)");
        return false;
    }
    settings.options.data = set;
    return true;
}

bool ParseSyntax(std::string_view value, AnswerSettings &settings) {
    if (value != "classic" && value != "extended") {
        Complain("unknown syntax " + Quote(value) + " (classic or extended)");
        return false;
    }
    settings.extended = value == "extended";
    return true;
}

bool ParseChargeOption(std::string_view value, AnswerSettings &settings) {
    std::string message;
    int charge = 0;
    if (!ParseCharge(value, charge, message)) {
        Complain("--charge: " + message);
        return false;
    }
    // A charge of 0 in ion.charge means no charge was asked for, which is how
    // LabOptionsFitTogether tests it, so an explicit 0 is refused rather than silently ignored.
    if (charge == 0) {
        Complain("--charge needs a charge other than 0 (without it, masses are of the neutral "
                 "molecule)");
        return false;
    }
    settings.ion.charge = charge;
    return true;
}

bool ParseAdductOption(std::string_view value, AnswerSettings &settings) {
    // The adduct is stored before the check, so a failed lookup leaves ion.adduct null. The
    // message lists every name in kAdducts, with ", " before each name after the first.
    settings.ion.adduct = FindAdduct(value);
    if (settings.ion.adduct != nullptr) return true;
    std::string names;
    for (const Adduct &adduct : kAdducts)
        names += std::string(names.empty() ? "" : ", ") + adduct.name;
    Complain("unknown adduct " + Quote(value) + " (" + names + ")");
    return false;
}

// A number of the pattern's options: finite, from `lowest` to `highest`.
bool ParseNumber(std::string_view name, std::string_view value, double lowest, double highest,
                 double &number) {
    const char *end = value.data() + value.size();
    // The whole value must parse: "0.5x" stops early, so ptr differs from end, and "inf" or "nan"
    // parse but fail isfinite. The range is inclusive, so --threshold=100 passes and 150 is
    // refused.
    const auto [ptr, error] = std::from_chars(value.data(), end, number);
    if (value.empty() || error != std::errc() || ptr != end || !std::isfinite(number) ||
        number < lowest || number > highest) {
        char range[80];
        std::snprintf(range, sizeof range, "a number from %g to %g", lowest, highest);
        Complain(std::string(name) + " needs " + range + ", not " + Quote(value));
        return false;
    }
    return true;
}

// A text in lines of at most 79 columns, broken at blanks, the first line after `first`, the
// others after `more`.
std::string Wrapped(std::string_view text, std::string_view first, std::string_view more) {
    // Words are never split: a bare line always takes the next word, so an overlong word sits
    // alone after the prefix. The 79 columns include the prefix. Runs of blanks are kept, since
    // each extra blank yields an empty word that still adds a separating blank.
    std::string out, line(first);
    bool bare = true; // no word on the line yet
    while (!text.empty()) {
        const size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        if (!bare && line.size() + 1 + word.size() > 79) {
            out += line + "\n";
            line = more;
            bare = true;
        }
        if (!bare) line += ' ';
        line += word;
        bare = false;
        text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    }
    return out + line + "\n";
}

} // namespace

// The character after the name must be '=' for a longer argument to match: "--data" and
// "--data=2021" name --data, but "--database" does not.
bool NamesOption(std::string_view arg, std::string_view name) {
    return arg == name ||
           (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

bool OptionValue(std::string_view name, int argc, char **argv, int &i, std::string_view &value) {
    const std::string_view arg = argv[i];
    // This relies on NamesOption having matched, so a longer argument is "--name=value" and the
    // value starts one past the '='. "--charge=" passes an empty value on to the parser.
    if (arg.size() > name.size()) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    if (i + 1 == argc) {
        std::fprintf(stderr, "%s: %s needs a value\n", kProgram, argv[i]);
        return false;
    }
    // The next argument is taken whatever it looks like, so "--charge -2" works. Moving i makes
    // the caller's loop skip the value.
    value = argv[++i];
    return true;
}

OptionRead ParseLabOption(int argc, char **argv, int &i, AnswerSettings &settings) {
    const std::string_view arg = argv[i];
    // --pattern takes no value, so only the bare name matches. "--pattern=x" comes back as NotOne
    // and main.cpp reports it as an unknown option.
    if (arg == "--pattern") {
        settings.pattern = true;
        return OptionRead::Read;
    }
    const struct {
        const char *name;
        bool (*parse)(std::string_view, AnswerSettings &);
    } withValue[] = {
        {"--data", ParseData},
        {"--syntax", ParseSyntax},
        {"--charge", ParseChargeOption},
        {"--adduct", ParseAdductOption},
        {"--resolution",
         [](std::string_view v, AnswerSettings &s) {
             return ParseNumber("--resolution", v, 0.0, 1e6, s.patternOptions.resolution);
         }},
        {"--threshold",
         [](std::string_view v, AnswerSettings &s) {
             return ParseNumber("--threshold", v, 0.0, 100.0, s.patternOptions.threshold);
         }},
    };
    for (const auto &option : withValue) {
        const std::string_view name = option.name;
        if (!NamesOption(arg, name)) continue;
        std::string_view value;
        // The parser runs only once a value was found. Both steps print their own message, so
        // Failed needs nothing more.
        if (!OptionValue(name, argc, argv, i, value) || !option.parse(value, settings))
            return OptionRead::Failed;
        // This is remembered so LabOptionsFitTogether can refuse --resolution or --threshold
        // without --pattern, whatever order the options came in.
        if (name == "--resolution" || name == "--threshold") settings.patternTuned = true;
        return OptionRead::Read;
    }
    return OptionRead::NotOne;
}

bool LabOptionsFitTogether(const AnswerSettings &settings) {
    const char *fault = nullptr;
    if (settings.ion.charge != 0 && settings.ion.adduct != nullptr)
        fault = "--charge and --adduct do not go together: an adduct has its own charge";
    else if (settings.ion.Wanted() && settings.options.percent)
        fault = "-p gives no m/z: --charge and --adduct do not go with it";
    else if (settings.pattern && settings.options.percent)
        fault = "--pattern and -p do not go together";
    else if (settings.pattern && !settings.options.data->HasCompositions())
        fault = "--pattern needs --data=2021 (the classic table has no isotopic compositions)";
    else if (settings.patternTuned && !settings.pattern)
        fault = "--resolution and --threshold go with --pattern";
    if (fault != nullptr) Complain(fault);
    return fault == nullptr;
}

std::string LabHelpText() {
    // The literal is split after the hex escape because a hex escape takes every following hex
    // digit, so the 5 would otherwise become part of it.
    std::string text =
        "Beyond the calculator (the window has none of these):\n"
        "      --data=SET        the element and isotope data: classic (the default,\n"
        "                        the calculator's own table) or 2021\n"
        "      --syntax=SYNTAX   classic (the default) or extended: also hydrates\n"
        "                        and adducts (CuSO4\xC2\xB7"
        "5H2O, CuSO4.5H2O), a leading\n"
        "                        count (5H2O), [ ] and { } groups, D and T,\n"
        "                        subscript and superscript digits, isotopes in\n"
        "                        brackets ([13C]H4) and group abbreviations (Me,\n"
        "                        Et, Ph, Boc, ...); letter case counts; how each\n"
        "                        was read is noted with --explain\n"
        "      --charge=Z        m/z of the formula as an ion of charge Z (+1, -2):\n"
        "                        (M - Z x electron mass) / |Z|, in place of the mass\n"
        "      --adduct=ADDUCT   m/z of an electrospray ion: M+H, M+Na, M+K, M+NH4,\n"
        "                        M-H, M+Cl, 2M+H or M+2H\n"
        "      --pattern         the isotope pattern (needs --data=2021): a peak a\n"
        "                        line, m/z and intensity (the largest 100), and a\n"
        "                        blank line after each pattern\n"
        "      --resolution=U    peaks closer than U are merged (default 0.01)\n"
        "      --threshold=PCT   peaks below PCT % of the largest are left out\n"
        "                        (default 0.01)\n"
        "Data sets:\n";
    // Each data set's edition is wrapped with a two-space indent on its first line and an
    // eight-space indent on the lines after it.
    for (const DataSet *set : kDataSets) text += Wrapped(set->edition, "  ", "        ");
    return text;
}
