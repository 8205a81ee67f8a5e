// Dialog templates in the 2.x/3.x format:
//
//   DIALOG name x y width height STYLE value [flags]
//   CAPTION "text"                        (optional)
//   CONTROL class id style x y width height "text"
//   ...
//   END
//
// The predefined classes (button, edit, static, listbox, scrollbar, combobox) are stored as
// their one-byte codes.
#include <istream>

#include "resc.h"

namespace resc {

namespace {

int ClassCode(const std::string &name) {
    static const char *const names[] = {"button",  "edit",      "static",
                                        "listbox", "scrollbar", "combobox"};
    for (int i = 0; i < 6; ++i)
        if (name == names[i]) return 0x80 + i;
    return 0;
}

struct Item {
    std::vector<unsigned char> bytes;
};

} // namespace

Resource CompileDialog(const std::vector<std::string> &words, std::istream &in, int &lineNumber,
                       const std::string &where) {
    if (words.size() < 8 || words[6] != "STYLE")
        Fail(where, "DIALOG name x y width height STYLE value [flags]");
    Resource dialog{RT_DIALOG, 0, words[1], {}, ParseFlags(words, 8, where)};
    unsigned long style = static_cast<unsigned long>(ParseNumber(words[7], where, 0, 0xFFFFFFFFL));
    std::string caption;
    std::vector<Item> items;
    std::string line;
    std::string path = where.substr(0, where.rfind(':'));
    bool ended = false;
    while (!ended && std::getline(in, line)) {
        std::string at = path + ":" + std::to_string(++lineNumber);
        std::vector<std::string> item = SplitWords(line, at);
        if (item.empty() || item[0][0] == '#') continue;
        if (item[0] == "END") {
            ended = true;
        } else if (item[0] == "CAPTION" && item.size() == 2) {
            caption = item[1];
        } else if (item[0] == "CONTROL" && item.size() == 9) {
            Item out;
            for (int i = 4; i <= 7; ++i)
                PutWord(out.bytes, ParseNumber(item[i], at, -32768, 32767));
            PutWord(out.bytes, ParseNumber(item[2], at, -32768, 65535)); // id: -1 for none
            PutDword(out.bytes,
                     static_cast<unsigned long>(ParseNumber(item[3], at, 0, 0xFFFFFFFFL)));
            int code = ClassCode(item[1]);
            if (code != 0)
                out.bytes.push_back(static_cast<unsigned char>(code));
            else
                PutString(out.bytes, item[1]);
            PutString(out.bytes, item[8]);
            out.bytes.push_back(0); // no creation data
            items.push_back(out);
        } else {
            Fail(at, "cannot read in a DIALOG: " + line);
        }
    }
    if (!ended) Fail(where, "DIALOG without END");
    if (items.size() > 255) Fail(where, "a dialog holds at most 255 items");
    PutDword(dialog.bytes, style);
    dialog.bytes.push_back(static_cast<unsigned char>(items.size()));
    for (int i = 2; i <= 5; ++i) PutWord(dialog.bytes, ParseNumber(words[i], where, -32768, 32767));
    dialog.bytes.push_back(0); // no menu
    dialog.bytes.push_back(0); // the dialog class of the platform
    PutString(dialog.bytes, caption);
    for (const Item &item : items)
        dialog.bytes.insert(dialog.bytes.end(), item.bytes.begin(), item.bytes.end());
    return dialog;
}

} // namespace resc
