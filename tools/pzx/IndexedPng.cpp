#include "tools/pzx/IndexedPng.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kh::png {
namespace {

// libpng reports errors by longjmp, so every call that may fail runs inside a function whose
// locals have no destructors, and the message is kept here.
struct ErrorSink {
    char message[200] = "";
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > r->size - r->at) png_error(png, "the file ends early");
    std::memcpy(out, r->data + r->at, length);
    r->at += length;
}

struct Header {
    png_uint_32 width, height;
    int bitDepth, colorType, interlace;
    png_colorp palette;
    int paletteEntries;
};

bool ReadHeaderInto(png_structp png, png_infop info, Header* h) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_get_IHDR(png, info, &h->width, &h->height, &h->bitDepth, &h->colorType, &h->interlace,
                 nullptr, nullptr);
    h->palette = nullptr;
    h->paletteEntries = 0;
    if (h->colorType == PNG_COLOR_TYPE_PALETTE)
        png_get_PLTE(png, info, &h->palette, &h->paletteEntries);
    return true;
}

bool ReadRowsInto(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    // One byte a pixel whatever the bit depth, the index unchanged.
    png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

bool WriteAll(png_structp png, png_infop info, std::FILE* file, const IndexedImage* image,
              png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, image->width, image->height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {image->palette[3 * i], image->palette[3 * i + 1], image->palette[3 * i + 2]};
    png_set_PLTE(png, info, colours, 256);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

}  // namespace

ReadResult ReadIndexed(const std::string& path, std::uint64_t maxPixels) {
    ReadResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = std::string("cannot open: ") + std::strerror(errno);
        return result;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        result.error = "not a PNG file";
        return result;
    }

    ErrorSink sink;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        result.error = "out of memory";
        return result;
    }
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    png_set_read_fn(png, &reader, ReadFromMemory);

    Header h{};
    if (!ReadHeaderInto(png, info, &h)) {
        result.error = std::string("unreadable PNG: ") + sink.message;
    } else if (h.colorType != PNG_COLOR_TYPE_PALETTE) {
        result.error = "not an indexed (palette) PNG";
    } else if (std::uint64_t{h.width} * h.height > maxPixels) {
        result.error = std::to_string(h.width) + " x " + std::to_string(h.height) +
                       " pixels, more than " + std::to_string(maxPixels);
    } else {
        IndexedImage& image = result.image;
        image.width = h.width;
        image.height = h.height;
        image.paletteEntries = h.paletteEntries;
        for (int i = 0; i < h.paletteEntries && i < 256; ++i) {
            image.palette[3 * i] = h.palette[i].red;
            image.palette[3 * i + 1] = h.palette[i].green;
            image.palette[3 * i + 2] = h.palette[i].blue;
        }
        image.pixels.resize(std::size_t{h.width} * h.height);
        std::vector<png_bytep> rows(h.height);
        for (png_uint_32 y = 0; y < h.height; ++y) rows[y] = image.pixels.data() + y * h.width;
        if (!ReadRowsInto(png, info, rows.data()))
            result.error = std::string("unreadable PNG: ") + sink.message;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!result.error.empty()) result.image = {};
    return result;
}

std::string WriteIndexed(const std::string& path, const IndexedImage& image) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::string("cannot write: ") + std::strerror(errno);

    ErrorSink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::string error;
    if (!info) {
        error = "out of memory";
    } else {
        std::vector<png_bytep> rows(image.height);
        for (std::uint32_t y = 0; y < image.height; ++y)
            rows[y] = const_cast<png_bytep>(image.pixels.data() + std::size_t{y} * image.width);
        if (!WriteAll(png, info, file, &image, rows.data()))
            error = std::string("cannot write PNG: ") + sink.message;
    }
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0 && error.empty())
        error = std::string("cannot write: ") + std::strerror(errno);
    return error;
}

}  // namespace kh::png
