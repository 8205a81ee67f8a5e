// The demonstration window in the headless backend, driven by the same script that a desktop
// test plays with xdotool; writes the picture of the window as a binary PPM, for comparing
// with what the desktop shows.
//
//   replay SCRIPT OUTPUT.ppm
//
// Script lines: "click ID" (the centre of a control), "type TEXT", "key COMBO" (xdotool's
// names: "ctrl+v", "shift+Home", "Return"), "clipboard TEXT" (what the clipboard holds; "\n"
// stands for a line break).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/demo/demo_window.h"
#include "platform/headless/headless.h"
#include "resources/resources.h"

namespace {

WORD KeyNamed(const std::string &name) {
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<WORD>(name[0] - 'a' + 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return static_cast<WORD>(name[0]);
    const std::pair<const char *, WORD> names[] = {
        {"Return", VK_RETURN}, {"Tab", VK_TAB},       {"BackSpace", VK_BACK}, {"Delete", VK_DELETE},
        {"Insert", VK_INSERT}, {"Home", VK_HOME},     {"End", VK_END},        {"Left", VK_LEFT},
        {"Right", VK_RIGHT},   {"Escape", VK_ESCAPE}, {"space", VK_SPACE},
    };
    for (auto &[text, key] : names)
        if (name == text) return key;
    return 0;
}

// Modifiers go down before the key and up after it, as xdotool presses them.
bool PlayKey(platform::HeadlessBackend &backend, const std::string &combo) {
    std::vector<std::string> parts;
    std::stringstream stream(combo);
    for (std::string part; std::getline(stream, part, '+');) parts.push_back(part);
    WORD key = KeyNamed(parts.back());
    if (key == 0) return false;
    std::vector<WORD> held;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        WORD modifier = parts[i] == "ctrl"    ? VK_CONTROL
                        : parts[i] == "shift" ? VK_SHIFT
                        : parts[i] == "alt"   ? VK_MENU
                                              : 0;
        if (modifier == 0) return false;
        backend.KeyDown(modifier);
        held.push_back(modifier);
    }
    backend.Press(key);
    for (auto it = held.rbegin(); it != held.rend(); ++it) backend.KeyUp(*it);
    return true;
}

bool WritePpm(const std::string &path, const platform::Image &image) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (uint32_t pixel : image.pixels) {
        char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                       static_cast<char>(pixel)};
        out.write(rgb, 3);
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: replay SCRIPT OUTPUT.ppm\n");
        return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
        std::fprintf(stderr, "replay: cannot read %s\n", argv[1]);
        return 2;
    }
    platform::HeadlessBackend backend; // the real system font, a steady caret
    HWND window = demo::CreateDemoWindow(RegisterModule(QuorvaneResources));
    if (window == 0) return 1;
    for (std::string line; std::getline(script, line);) {
        if (line.empty()) continue;
        std::string verb = line.substr(0, line.find(' '));
        std::string rest = line.size() > verb.size() ? line.substr(verb.size() + 1) : "";
        if (verb == "click") {
            backend.ClickCenter(GetDlgItem(window, static_cast<INT16>(std::stoi(rest))));
        } else if (verb == "type") {
            backend.Type(rest);
        } else if (verb == "key") {
            if (!PlayKey(backend, rest)) {
                std::fprintf(stderr, "replay: unknown key %s\n", rest.c_str());
                return 2;
            }
        } else if (verb == "clipboard") {
            std::string text;
            for (size_t i = 0; i < rest.size(); ++i) {
                bool lineBreak = rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == 'n';
                text += lineBreak ? '\n' : rest[i];
                if (lineBreak) ++i;
            }
            backend.Call([&backend, text] { backend.SetClipboard(text); });
        } else {
            std::fprintf(stderr, "replay: unknown step %s\n", line.c_str());
            return 2;
        }
    }
    platform::PumpMessages();
    bool written = WritePpm(argv[2], backend.Capture(window));
    DestroyWindow(window);
    return written ? 0 : 1;
}
