/*
 * Draws the text cells into a 32-bit raster, repacks it as three-byte RGB and has libpng write
 * that to a file, returning whether the write succeeded.
 */
#include "frontends/font/ScreenPng.h"

#include <png.h>

#include <vector>

#include "frontends/font/ScreenRaster.h"

namespace kh {

bool WriteScreenPng(const std::string& path, const std::uint8_t* cells, int rows) {
    std::vector<std::uint32_t> frame(kRasterPixels);
    DrawCells(frame, cells, rows);
    std::vector<std::uint8_t> rgb;
    rgb.reserve(frame.size() * 3);
    // Red sits in bits 16-23: 0xAA5500 becomes AA, 55, 00, and the top byte is dropped.
    for (const std::uint32_t p : frame) {
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kRasterWidth;
    image.height = kRasterHeight;
    image.format = PNG_FORMAT_RGB;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

}  // namespace kh
