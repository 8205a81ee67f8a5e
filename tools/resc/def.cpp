// The module definition file (.def): the values the module header carries.
//
//   NAME name                     DESCRIPTION 'one line'
//   EXETYPE WINDOWS 2.03          (expected version)
//   PROTMODE                      (may run in protected mode)
//   FONTS PROPORTIONAL            (accepts the proportional system font)
//   DATA ... MULTIPLE ...         (one data segment per instance)
//   HEAPSIZE n    STACKSIZE n     CODE ... (recorded as given, no effect)
//   EXPORTS, then one "name @ordinal" per line
#include <fstream>

#include "resc.h"

namespace resc {

namespace {

// DESCRIPTION takes a text in single quotes.
std::string Quoted(const std::string &line, const std::string &where) {
    size_t open = line.find('\''), close = line.rfind('\'');
    if (open == std::string::npos || close == open)
        Fail(where, "DESCRIPTION needs a text in single quotes");
    return line.substr(open + 1, close - open - 1);
}

} // namespace

Definition ReadDefinition(const std::string &path) {
    std::ifstream in(path);
    if (!in) Fail(path, "cannot open");
    Definition definition;
    definition.present = true;
    bool inExports = false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string where = path + ":" + std::to_string(number);
        size_t comment = line.find(';');
        std::vector<std::string> words = SplitWords(line.substr(0, comment), where);
        if (words.empty()) continue;
        const std::string &keyword = words[0];
        bool indented = line[0] == ' ' || line[0] == '\t';
        if (inExports && indented) {
            if (words.size() != 2 || words[1].size() < 2 || words[1][0] != '@')
                Fail(where, "export: name @ordinal");
            definition.exports.push_back(
                {words[0], static_cast<int>(ParseNumber(words[1].substr(1), where, 1, 65535))});
            continue;
        }
        inExports = false;
        if (keyword == "NAME" && words.size() == 2) {
            definition.name = words[1];
        } else if (keyword == "DESCRIPTION") {
            definition.description = Quoted(line, where);
        } else if (keyword == "EXETYPE" && words.size() == 3) {
            definition.exeType = words[1];
            size_t dot = words[2].find('.');
            if (dot == std::string::npos) Fail(where, "EXETYPE needs a version such as 2.03");
            definition.version =
                static_cast<int>((ParseNumber(words[2].substr(0, dot), where, 0, 255) << 8) |
                                 ParseNumber(words[2].substr(dot + 1), where, 0, 255));
        } else if (keyword == "PROTMODE") {
            definition.flags |= 0x0001;
        } else if (keyword == "FONTS" && words.size() == 2 && words[1] == "PROPORTIONAL") {
            definition.flags |= 0x0002;
        } else if (keyword == "DATA") {
            for (const std::string &word : words)
                if (word == "MULTIPLE") definition.flags |= 0x0004;
        } else if (keyword == "CODE") {
            // Segment attributes of the code: nothing to record on this platform.
        } else if (keyword == "HEAPSIZE" && words.size() == 2) {
            definition.heapSize = static_cast<int>(ParseNumber(words[1], where, 0, 65535));
        } else if (keyword == "STACKSIZE" && words.size() == 2) {
            definition.stackSize = static_cast<int>(ParseNumber(words[1], where, 0, 65535));
        } else if (keyword == "EXPORTS" && words.size() == 1) {
            inExports = true;
        } else {
            Fail(where, "cannot read: " + line);
        }
    }
    if (definition.name.empty()) Fail(path, "no NAME line");
    return definition;
}

} // namespace resc
