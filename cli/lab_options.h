// quorvane-calc's options beyond the calculator's: the data set, the syntax, ions and isotope
// patterns; and how any option is named and given its value. Each message names the program
// and goes to standard error.
#pragma once

#include <string>
#include <string_view>

#include "cli/answers.h"

// Whether an argument is the option `name` with a value: "--name" or "--name=value".
bool NamesOption(std::string_view arg, std::string_view name);

// The value of "--name=value" or of "--name value" (the next argument, which i then moves to);
// false, with a message, when it is missing.
bool OptionValue(std::string_view name, int argc, char **argv, int &i, std::string_view &value);

enum class OptionRead { NotOne, Read, Failed };

// Reads argv[i] when it is one of these options (and its value): NotOne when it is none of
// them, Failed (with a message) when its value is unusable.
OptionRead ParseLabOption(int argc, char **argv, int &i, AnswerSettings &settings);

// Whether the options read fit together (a message names the first pair that does not).
bool LabOptionsFitTogether(const AnswerSettings &settings);

// The lines of --help on these options.
std::string LabHelpText();
