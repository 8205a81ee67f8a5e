// Icons: a text picture, one line per row, '#' black, 'o' white, '.' transparent, compiled to
// the monochrome icon format: a 14-byte header and the AND and XOR masks, top row first.
#include <fstream>

#include "resc.h"

namespace resc {

Resource CompileIcon(const std::string &path, const std::string &where) {
    std::ifstream in(path);
    if (!in) Fail(where, "cannot open icon picture " + path);
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue; // comments
        rows.push_back(line);
    }
    int height = static_cast<int>(rows.size());
    int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    if (height == 0 || width % 8 != 0 || width > 256 || height > 256)
        Fail(path, "a picture needs rows of a multiple of 8 pixels, at most 256 by 256");
    int pitch = width / 8;
    std::vector<unsigned char> andMask(static_cast<size_t>(pitch * height), 0);
    std::vector<unsigned char> xorMask(andMask.size(), 0);
    for (int y = 0; y < height; ++y) {
        if (static_cast<int>(rows[y].size()) != width)
            Fail(path + ":" + std::to_string(y + 1),
                 "every row must be " + std::to_string(width) + " wide");
        for (int x = 0; x < width; ++x) {
            unsigned char bit = static_cast<unsigned char>(0x80 >> (x % 8));
            char c = rows[y][x];
            if (c == '.')
                andMask[y * pitch + x / 8] |= bit;
            else if (c == 'o')
                xorMask[y * pitch + x / 8] |= bit;
            else if (c != '#')
                Fail(path + ":" + std::to_string(y + 1), std::string("unknown pixel ") + c);
        }
    }
    Resource icon{RT_ICON, 0, "", {}, 0};
    icon.bytes = {1, 1};
    PutWord(icon.bytes, width / 2); // hot spot: the centre
    PutWord(icon.bytes, height / 2);
    PutWord(icon.bytes, width);
    PutWord(icon.bytes, height);
    PutWord(icon.bytes, pitch);
    icon.bytes.push_back(0); // planes and bits per pixel: 0 in this format
    icon.bytes.push_back(0);
    icon.bytes.insert(icon.bytes.end(), andMask.begin(), andMask.end());
    icon.bytes.insert(icon.bytes.end(), xorMask.begin(), xorMask.end());
    return icon;
}

} // namespace resc
