/*
 * Decodes a PNG through libpng's simplified API into one integer per pixel; if either read step
 * fails, the result has zero size and no pixels.
 */
#include "tests/frontends/raster/PngFile.h"

#include <png.h>

namespace kh::test {

RgbImage ReadPng(const std::string& path) {
    RgbImage result;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return result;
    // Has libpng convert whatever layout the file holds to three bytes a pixel, which the buffer
    // size and the loop below rely on.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return result;
    }
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.pixels.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < result.pixels.size(); ++i)
        result.pixels[i] =
            std::uint32_t{rgb[3 * i]} << 16 | std::uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    return result;
}

}  // namespace kh::test
