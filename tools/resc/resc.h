// What the parts of resc share: the compiled resources and the reading of script words.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace resc {

constexpr int RT_ICON = 3;
constexpr int RT_DIALOG = 5;
constexpr int RT_STRING = 6;

struct Resource {
    int type;
    int id;           // used when name is empty
    std::string name; // named resources
    std::vector<unsigned char> bytes;
    int flags = 0;
};

struct Export {
    std::string name;
    int ordinal;
};

struct Definition {
    bool present = false;
    std::string name, description, exeType;
    int version = 0; // 0x0203 for 2.03
    int flags = 0;   // MD_* of platform/kernel/resources.h
    int heapSize = 0, stackSize = 0;
    std::vector<Export> exports;
};

struct Script {
    std::string path;
    std::string directory; // files named in the script are relative to it
    std::string moduleName;
    std::map<int, std::string> strings; // by id, so blocks come out in id order
    int stringFlags = 0;
    std::vector<Resource> resources;
    Definition definition;
};

[[noreturn]] void Fail(const std::string &where, const std::string &message);

// Splits a line into words; a double-quoted word keeps its blanks and has its escapes decoded.
std::vector<std::string> SplitWords(const std::string &line, const std::string &where);
long ParseNumber(const std::string &text, const std::string &where, long low, long high);
// Memory flag words (MOVEABLE, DISCARDABLE, ...) from words[first] on.
int ParseFlags(const std::vector<std::string> &words, size_t first, const std::string &where);

// Little-endian output.
void PutWord(std::vector<unsigned char> &out, long value);
void PutDword(std::vector<unsigned char> &out, unsigned long value);
void PutString(std::vector<unsigned char> &out, const std::string &text);

// The parts: each reads its own source and adds what it compiles to the script.
Resource CompileIcon(const std::string &path, const std::string &where);
// Reads the DIALOG block whose header line is words; lines come from the stream.
Resource CompileDialog(const std::vector<std::string> &words, std::istream &in, int &lineNumber,
                       const std::string &where);
Definition ReadDefinition(const std::string &path);

} // namespace resc
