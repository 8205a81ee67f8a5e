/*
 * Converts between Image's 0x00RRGGBB words and PNG files through libpng's simplified API, packing
 * each pixel as three bytes, red, green, blue, in both directions.
 */
#include <png.h>

#include "platform/headless/image.h"

namespace platform {

bool WritePng(const std::string &path, const Image &image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (uint32_t pixel : image.pixels) {
        rgb.push_back(static_cast<png_byte>(pixel >> 16));
        rgb.push_back(static_cast<png_byte>(pixel >> 8));
        rgb.push_back(static_cast<png_byte>(pixel));
    }
    // A row stride of 0 lets libpng work it out from the width; a zero return from the library
    // becomes false.
    return png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

bool ReadPng(const std::string &path, Image &image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return false;
    // Asking for RGB only after the header is read makes libpng convert whatever the file holds
    // into three bytes per pixel.
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr) == 0) return false;
    // The image is touched only after both reads succeeded, so on false it keeps its earlier
    // contents.
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = (static_cast<uint32_t>(rgb[3 * i]) << 16) |
                          (static_cast<uint32_t>(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
    return true;
}

} // namespace platform
