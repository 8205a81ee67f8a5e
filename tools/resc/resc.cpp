// resc: compiles a readable resource script into the binary resource formats of the 16-bit
// platform and writes them as a C++ source that registers nothing by itself: it defines one
// ModuleResources object for the program to pass to RegisterModule.
//
//   resc SCRIPT OUTPUT.cpp SYMBOL
//
// Script lines (blank lines and lines starting with '#' are ignored):
//   MODULE name                  the module name
//   STRING id "text"             one entry of the string table (C escapes \" \\ \n \t \xHH)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Resource {
    int type;
    int id;           // used when name is empty
    std::string name; // named resources
    std::vector<unsigned char> bytes;
};

struct Script {
    std::string path;
    std::string moduleName;
    std::map<int, std::string> strings; // by id, so blocks come out in id order
    std::vector<Resource> resources;
};

[[noreturn]] void Fail(const std::string &where, const std::string &message) {
    std::fprintf(stderr, "resc: %s: %s\n", where.c_str(), message.c_str());
    std::exit(1);
}

// Splits a line into words; a double-quoted word keeps its blanks and has its escapes decoded.
std::vector<std::string> SplitWords(const std::string &line, const std::string &where) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
            words.push_back(word);
            continue;
        }
        for (++i;; ++i) {
            if (i >= line.size()) Fail(where, "unterminated string");
            char c = line[i];
            if (c == '"') break;
            if (c != '\\') {
                word += c;
                continue;
            }
            if (++i >= line.size()) Fail(where, "unterminated escape");
            switch (line[i]) {
            case 'n': word += '\n'; break;
            case 't': word += '\t'; break;
            case '\\': word += '\\'; break;
            case '"': word += '"'; break;
            case 'x': {
                if (i + 2 >= line.size()) Fail(where, "short \\x escape");
                word += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                i += 2;
                break;
            }
            default: Fail(where, std::string("unknown escape \\") + line[i]);
            }
        }
        ++i;
        words.push_back(word);
    }
    return words;
}

int ParseNumber(const std::string &text, const std::string &where) {
    char *end = nullptr;
    long value = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || value < 0 || value > 65535)
        Fail(where, "not a number from 0 to 65535: " + text);
    return static_cast<int>(value);
}

void ReadScript(Script &script) {
    std::ifstream in(script.path);
    if (!in) Fail(script.path, "cannot open");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string where = script.path + ":" + std::to_string(number);
        std::vector<std::string> words = SplitWords(line, where);
        if (words.empty() || words[0][0] == '#') continue;
        const std::string &directive = words[0];
        if (directive == "MODULE" && words.size() == 2) {
            script.moduleName = words[1];
        } else if (directive == "STRING" && words.size() == 3) {
            int id = ParseNumber(words[1], where);
            if (words[2].size() > 255) Fail(where, "a string holds at most 255 characters");
            if (!script.strings.emplace(id, words[2]).second)
                Fail(where, "string " + words[1] + " defined twice");
        } else {
            Fail(where, "cannot read: " + line);
        }
    }
    if (script.moduleName.empty()) Fail(script.path, "no MODULE line");
}

constexpr int RT_STRING = 6;

// Each block holds the 16 strings whose ids share id / 16, as a length byte and the characters.
void CompileStringTable(Script &script) {
    std::map<int, std::vector<std::string>> blocks;
    for (const auto &[id, text] : script.strings) {
        auto &block = blocks[id / 16];
        block.resize(16);
        block[id % 16] = text;
    }
    for (const auto &[number, texts] : blocks) {
        Resource resource{RT_STRING, number + 1, "", {}};
        for (const std::string &text : texts) {
            resource.bytes.push_back(static_cast<unsigned char>(text.size()));
            resource.bytes.insert(resource.bytes.end(), text.begin(), text.end());
        }
        script.resources.push_back(resource);
    }
}

std::string CString(const std::string &text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        }
    }
    return out + "\"";
}

void WriteSource(const Script &script, const std::string &outputPath, const std::string &symbol) {
    std::ostringstream out;
    out << "// Generated by resc from " << script.path << "; do not edit.\n"
        << "#include \"platform/kernel/resources.h\"\n\nnamespace {\n";
    for (size_t i = 0; i < script.resources.size(); ++i) {
        out << "const BYTE Resource" << i << "[] = {";
        const auto &bytes = script.resources[i].bytes;
        for (size_t b = 0; b < bytes.size(); ++b)
            out << (b % 16 == 0 ? "\n    " : " ") << static_cast<int>(bytes[b]) << ",";
        out << "\n};\n";
    }
    out << "const ResourceEntry Entries[] = {\n";
    for (size_t i = 0; i < script.resources.size(); ++i) {
        const Resource &r = script.resources[i];
        out << "    {" << r.type << ", " << r.id << ", "
            << (r.name.empty() ? "nullptr" : CString(r.name)) << ", Resource" << i
            << ", sizeof Resource" << i << "},\n";
    }
    out << "};\n} // namespace\n\nextern const ModuleResources " << symbol << ";\n"
        << "const ModuleResources " << symbol << " = {" << CString(script.moduleName)
        << ", Entries, " << script.resources.size() << "};\n";
    std::ofstream file(outputPath);
    file << out.str();
    if (!file) Fail(outputPath, "cannot write");
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: resc SCRIPT OUTPUT.cpp SYMBOL\n");
        return 2;
    }
    Script script;
    script.path = argv[1];
    ReadScript(script);
    CompileStringTable(script);
    WriteSource(script, argv[2], argv[3]);
    return 0;
}
