/*
 * Decodes a dialog template from a byte buffer into a DialogTemplate: the header fields, the font
 * when the style asks for one, and then as many items as the header's count byte gives. Reader
 * walks the buffer with one cursor that only moves forward, so the reads must follow the layout in
 * order. Each read fails rather than pass the end of the buffer. Any failed read makes the parse
 * return false and leaves out only partly filled.
 */
#include "platform/user/dialog_template.h"

#include <cstdio>

namespace platform {

namespace {

class Reader {
public:
    Reader(const BYTE *data, DWORD size) : data_(data), size_(size) {}
    bool Byte(BYTE &value) {
        if (at_ + 1 > size_) return false;
        value = data_[at_++];
        return true;
    }
    bool Word(WORD &value) {
        if (at_ + 2 > size_) return false;
        // Little-endian: the bytes 0x34 0x12 give 0x1234.
        value = static_cast<WORD>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool Int(INT16 &value) {
        WORD word;
        if (!Word(word)) return false;
        value = static_cast<INT16>(word);
        return true;
    }
    bool Dword(DWORD &value) {
        WORD low, high;
        if (!Word(low) || !Word(high)) return false;
        // The low word comes first, so the bytes 78 56 34 12 give 0x12345678.
        value = static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16);
        return true;
    }
    // Reads up to a zero byte, which is consumed but not stored; if no zero comes before the end,
    // the read fails.
    bool String(std::string &value) {
        value.clear();
        for (;;) {
            BYTE c;
            if (!Byte(c)) return false;
            if (c == 0) return true;
            value += static_cast<char>(c);
        }
    }
    // A text or, after the byte 0xFF, a number (kept as "#number").
    bool NameOrOrdinal(std::string &value) {
        if (at_ < size_ && data_[at_] == 0xFF) {
            ++at_;
            WORD ordinal;
            if (!Word(ordinal)) return false;
            char number[8];
            // Ordinal 5 becomes "#5"; the largest, 65535, needs 7 bytes with the terminator, which
            // fit in the 8.
            std::snprintf(number, sizeof number, "#%u", ordinal);
            value = number;
            return true;
        }
        return String(value);
    }

private:
    const BYTE *data_;
    DWORD size_;
    DWORD at_ = 0;
};

const char *PredefinedClass(BYTE code) {
    switch (code) {
    case 0x80: return "button";
    case 0x81: return "edit";
    case 0x82: return "static";
    case 0x83: return "listbox";
    case 0x84: return "scrollbar";
    case 0x85: return "combobox";
    default: return nullptr;
    }
}

} // namespace

bool ParseDialogTemplate(const BYTE *data, DWORD size, DialogTemplate &out) {
    if (data == nullptr) return false;
    Reader in(data, size);
    BYTE count;
    // Reset first so that no field or item from an earlier call survives.
    out = DialogTemplate{};
    if (!in.Dword(out.style) || !in.Byte(count) || !in.Int(out.x) || !in.Int(out.y) ||
        !in.Int(out.width) || !in.Int(out.height) || !in.NameOrOrdinal(out.menu) ||
        !in.String(out.className) || !in.String(out.caption))
        return false;
    if (out.style & DS_SETFONT)
        if (!in.Word(out.pointSize) || !in.String(out.faceName)) return false;
    for (int i = 0; i < count; ++i) {
        DialogItemTemplate item;
        BYTE classByte, extra;
        if (!in.Int(item.x) || !in.Int(item.y) || !in.Int(item.width) || !in.Int(item.height) ||
            !in.Word(item.id) || !in.Dword(item.style) || !in.Byte(classByte))
            return false;
        // A predefined code stands for the whole class; otherwise the byte is 0 for no class, or
        // the first character of a zero-terminated name, so 'b' followed by "ox" and a zero gives
        // "box".
        if (const char *name = PredefinedClass(classByte)) {
            item.className = name;
        } else {
            // Codes 0x86 to 0xFF name no predefined class and may not start a name, so the
            // template is rejected.
            if (classByte & 0x80) return false;
            std::string rest;
            if (classByte != 0 && !in.String(rest)) return false;
            item.className =
                classByte == 0 ? "" : std::string(1, static_cast<char>(classByte)) + rest;
        }
        // The extra byte counts the creation-data bytes that are copied after the text; 0 leaves
        // creationData empty.
        if (!in.NameOrOrdinal(item.text) || !in.Byte(extra)) return false;
        for (int k = 0; k < extra; ++k) {
            BYTE b;
            if (!in.Byte(b)) return false;
            item.creationData.push_back(b);
        }
        out.items.push_back(item);
    }
    return true;
}

} // namespace platform
