#include "tools/pzx/IndexedPng.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/DataFile.h"
#include "tools/pzx/PngLibrary.h"

namespace kh::png {
namespace {

// libpng reports errors by longjmp, so every call that may fail runs inside a function whose
// locals have no destructors, and the message is kept here.
struct ErrorSink {
    char message[200] = "";
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(Png().get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", message);
    // Back to the setjmp of the call that failed, as png_longjmp would go.
    std::longjmp(*Png().set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)), 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Where the bytes come from: a file read as libpng asks, through a buffer (it asks for a few
// bytes at a time), or bytes in memory.
struct Source {
    int fd = -1;
    // Left unfilled: a read fills what is used, and zeroing it cost more than a small PNG.
    std::unique_ptr<std::uint8_t[]> buffer;
    // The unread bytes run from data[at] to data[size - 1]. at never passes size, so size - at
    // cannot wrap. For memory input, data points at the caller's bytes, which must outlive the
    // Source.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    std::string error;  // a read error, which libpng would only see as an early end

    // Copies exactly `length` bytes or returns false, when `out` may be partly filled. With size
    // 10, at 8 and length 5, two bytes are copied, Refill runs, and three more come from the new
    // buffer.
    bool Read(std::uint8_t* out, std::size_t length) {
        while (length > size - at) {
            const std::size_t have = size - at;
            if (have > 0) std::memcpy(out, data + at, have);
            out += have;
            length -= have;
            at = size;
            if (!Refill()) return false;
        }
        if (length > 0) std::memcpy(out, data + at, length);
        at += length;
        return true;
    }

    // Memory input has fd -1, so running out of it is simply the end. For a file, the end and a
    // failed read both return false, but only the failed read sets `error`.
    bool Refill() {
        if (fd < 0) return false;
        constexpr std::size_t kBufferBytes = 65536;
        if (!buffer) buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kBufferBytes);
        ssize_t n = 0;
        do {
            n = read(fd, buffer.get(), kBufferBytes);
        } while (n < 0 && errno == EINTR);
        if (n < 0) error = std::string("cannot read: ") + std::strerror(errno);
        if (n <= 0) return false;
        data = buffer.get();
        size = static_cast<std::size_t>(n);
        at = 0;
        return true;
    }
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t length) {
    if (!static_cast<Source*>(Png().get_io_ptr(png))->Read(out, length))
        Png().error(png, "the file ends early");
}

// `palette` points into memory owned by libpng, valid only until png_destroy_read_struct, so
// ReadFrom copies the colours before that.
struct Header {
    png_uint_32 width, height;
    int bitDepth, colorType, interlace;
    png_colorp palette;
    int paletteEntries;
};

bool ReadHeaderInto(png_structp png, png_infop info, Header* h) {
    if (setjmp(*Png().set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) return false;
    Png().read_info(png, info);
    Png().get_IHDR(png, info, &h->width, &h->height, &h->bitDepth, &h->colorType, &h->interlace,
                   nullptr, nullptr);
    h->palette = nullptr;
    h->paletteEntries = 0;
    if (h->colorType == PNG_COLOR_TYPE_PALETTE)
        Png().get_PLTE(png, info, &h->palette, &h->paletteEntries);
    return true;
}

bool ReadRowsInto(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(*Png().set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) return false;
    // One byte a pixel whatever the bit depth, the index unchanged.
    Png().set_packing(png);
    Png().set_interlace_handling(png);
    Png().read_update_info(png, info);
    Png().read_image(png, rows);
    Png().read_end(png, nullptr);
    return true;
}

bool WriteAll(png_structp png, png_infop info, std::FILE* file, const IndexedImage* image,
              png_bytepp rows) {
    if (setjmp(*Png().set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) return false;
    Png().init_io(png, file);
    Png().set_IHDR(png, info, image->width, image->height, 8, PNG_COLOR_TYPE_PALETTE,
                   PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {image->palette[3 * i], image->palette[3 * i + 1], image->palette[3 * i + 2]};
    Png().set_PLTE(png, info, colours, 256);
    if (image->transparent >= 0 && image->transparent < 256) {
        png_byte alpha[256];
        std::fill(std::begin(alpha), std::end(alpha), png_byte{255});
        alpha[image->transparent] = 0;
        Png().set_tRNS(png, info, alpha, image->transparent + 1, nullptr);
    }
    Png().write_info(png, info);
    Png().write_image(png, rows);
    Png().write_end(png, info);
    return true;
}

// Reads no more than the chunks up to the image's end; whatever follows is never touched.
ReadResult ReadFrom(Source& source, std::uint64_t maxPixels) {
    ReadResult result;
    if (!Png().trouble.empty()) {
        result.error = Png().trouble;
        return result;
    }
    std::uint8_t signature[8];
    if (!source.Read(signature, sizeof signature) || Png().sig_cmp(signature, 0, 8) != 0) {
        result.error = source.error.empty() ? "not a PNG file" : source.error;
        return result;
    }

    ErrorSink sink;
    png_structp png = Png().create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    png_infop info = png ? Png().create_info_struct(png) : nullptr;
    if (!info) {
        Png().destroy_read_struct(&png, nullptr, nullptr);
        result.error = "out of memory";
        return result;
    }
    Png().set_read_fn(png, &source, ReadFromSource);
    Png().set_sig_bytes(png, 8);
    // Only the header, the palette and the pixels are used. libpng would take memory for any
    // other chunk as large as its length claims (1.9 GB for 100 bytes of file), so all other
    // chunks, known or not, are passed over unread.
    static constexpr png_byte kUnused[] =
        "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0"
        "pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0tRNS\0zTXt";
    Png().set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    Png().set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnused, sizeof kUnused / 5);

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
    Png().destroy_read_struct(&png, &info, nullptr);
    if (!source.error.empty()) result.error = source.error;
    if (!result.error.empty()) result.image = {};
    return result;
}

}  // namespace

ReadResult ReadIndexed(const std::string& path, std::uint64_t maxPixels) {
    Source source;
    source.fd = OpenRegular(path.c_str(), &source.error);
    if (source.fd < 0) return {{}, source.error};
    ReadResult result = ReadFrom(source, maxPixels);
    close(source.fd);
    return result;
}

ReadResult ReadIndexedBytes(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels) {
    Source source;
    source.data = bytes.data();
    source.size = bytes.size();
    return ReadFrom(source, maxPixels);
}

std::string WriteIndexed(const std::string& path, const IndexedImage& image) {
    if (!Png().trouble.empty()) return Png().trouble;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::string("cannot write: ") + std::strerror(errno);

    ErrorSink sink;
    png_structp png = Png().create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    png_infop info = png ? Png().create_info_struct(png) : nullptr;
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
    Png().destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0 && error.empty())
        error = std::string("cannot write: ") + std::strerror(errno);
    return error;
}

}  // namespace kh::png
