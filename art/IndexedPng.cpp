/*
 * Writes a canvas through libpng as a palette image, its inks stored unchanged as 8-bit indices.
 * The header and palette go out first, then the rows from top to bottom.
 */
#include "art/IndexedPng.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace kh::art {

bool WriteIndexedPng(const std::string& path, const Canvas& canvas,
                     const std::array<std::uint8_t, 768>& palette) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        // Either pointer may still be null here; libpng skips null ones, so one branch serves both
        // failed creations.
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.Width()),
                 static_cast<png_uint_32>(canvas.Height()), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette is packed in threes: entry 2 takes bytes 6, 7 and 8.
    std::vector<png_color> colours(256);
    for (std::size_t i = 0; i < 256; ++i)
        colours[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    png_set_PLTE(png, info, colours.data(), 256);
    png_write_info(png, info);
    const std::vector<Ink>& px = canvas.Pixels();
    for (int y = 0; y < canvas.Height(); ++y)
        png_write_row(png, px.data() + static_cast<std::size_t>(y) * canvas.Width());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a full disk may show only now.
    return std::fclose(file) == 0;
}

}  // namespace kh::art
