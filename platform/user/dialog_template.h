// Dialog templates in the 16-bit binary format: a header (style, item count, position and size
// in dialog units, menu, class, caption, and the font when DS_SETFONT is set), then the items.
#pragma once

#include <string>
#include <vector>

#include "platform/kernel/types.h"

namespace platform {

inline constexpr DWORD DS_ABSALIGN = 0x01;
inline constexpr DWORD DS_SETFONT = 0x40;

struct DialogItemTemplate {
    INT16 x = 0, y = 0, width = 0, height = 0;
    WORD id = 0;
    DWORD style = 0;
    std::string className; // predefined classes (bytes 0x80..0x85) come out as their names
    std::string text;
    std::vector<BYTE> creationData;
};

struct DialogTemplate {
    DWORD style = 0;
    INT16 x = 0, y = 0, width = 0, height = 0;
    std::string menu;
    std::string className; // empty: the dialog class of the layer
    std::string caption;
    WORD pointSize = 0;
    std::string faceName;
    std::vector<DialogItemTemplate> items;
};

// False when the bytes end early or say something impossible.
bool ParseDialogTemplate(const BYTE *data, DWORD size, DialogTemplate &out);

} // namespace platform
