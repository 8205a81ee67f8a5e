// Runs on the build machine: renders the program's icon resource, as the window layer decodes
// it, into a PNG file with transparency for the desktop's application menus.
//   iconpng OUTPUT.png
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/user/window.h"
#include "resources/resources.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconpng OUTPUT.png\n");
        return 2;
    }
    HINSTANCE instance = RegisterModule(QuorvaneResources);
    // The icon bears the class name, as the window loads it.
    char name[10];
    LoadString(instance, IDS_CLASSNAME, name, sizeof name);
    platform::IconImage icon;
    if (!platform::IconImageOf(LoadIcon(instance, name), icon)) {
        std::fprintf(stderr, "iconpng: the icon resource %s cannot be decoded\n", name);
        return 1;
    }
    std::vector<png_byte> rgba;
    rgba.reserve(icon.pixels.size() * 4);
    for (uint32_t pixel : icon.pixels) { // 0xAARRGGBB
        rgba.push_back(static_cast<png_byte>(pixel >> 16));
        rgba.push_back(static_cast<png_byte>(pixel >> 8));
        rgba.push_back(static_cast<png_byte>(pixel));
        rgba.push_back(static_cast<png_byte>(pixel >> 24));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(icon.width);
    png.height = static_cast<png_uint_32>(icon.height);
    png.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, argv[1], 0, rgba.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "iconpng: cannot write %s: %s\n", argv[1], png.message);
        return 1;
    }
    return 0;
}
