// The layer's own window classes, registered on first use of the window services.
#include "platform/controls/common.h"

namespace platform {

void RegisterBuiltInClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    auto add = [](const char *name, UINT style, WindowProcedure procedure, HBRUSH background) {
        WindowClass windowClass;
        windowClass.name = name;
        windowClass.style = style;
        windowClass.procedure = ProcedureAddress(procedure);
        windowClass.background = background;
        RegisterSystemClass(windowClass);
    };
    add("edit", CS_DBLCLKS, EditProcedure, 0);
    add("button", 0, ButtonProcedure, 0);
    add("static", 0, StaticProcedure, 0);
    add("#32770", 0, DialogClassProcedure, static_cast<HBRUSH>(COLOR_WINDOW + 1));
}

std::string Utf8FromText(const std::string &text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string TextFromUtf8(const std::string &utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        size_t length = lead < 0x80         ? 1
                        : (lead >> 5) == 6  ? 2
                        : (lead >> 4) == 14 ? 3
                        : (lead >> 3) == 30 ? 4
                                            : 1;
        if (i + length > utf8.size()) length = utf8.size() - i;
        DWORD code = lead;
        if (length > 1) {
            code = lead & (0x7F >> length);
            for (size_t k = 1; k < length; ++k)
                code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        } else if (lead >= 0x80) {
            code = '?'; // a stray byte that starts no character
        }
        out += code <= 0xFF ? static_cast<char>(code) : '?';
        i += length;
    }
    return out;
}

} // namespace platform
