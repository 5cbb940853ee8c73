/*
 * Draws a screen of text cells into pixels, repacks them as RGB bytes and has libpng write them to
 * a file. The library is opened at run time by the first call that asks for it, while its header
 * supplies the types and constants at compile time. Both public functions share that one load
 * result, so a failed load is not tried again and its reason stays the same for the rest of the
 * process.
 */
#include "frontends/raster/ScreenPng.h"

#include <dlfcn.h>
#include <png.h>

#include <vector>

#include "frontends/raster/ScreenRaster.h"

// Two steps, because # takes its argument unexpanded: the outer macro turns the version constant
// into its number before the inner one makes it text.
#define KH_NUMBER_TEXT(n) KH_NUMBER_TEXT_(n)
#define KH_NUMBER_TEXT_(n) #n

namespace kh {
namespace {

// The library the header came from, by the name its packages give it.
constexpr const char* kLibrary =
    "libpng" KH_NUMBER_TEXT(PNG_LIBPNG_VER_DLLNUM) ".so." KH_NUMBER_TEXT(PNG_LIBPNG_VER_SONUM);

struct Library {
    decltype(&png_image_write_to_file) write = nullptr;
    decltype(&png_image_free) free = nullptr;
    std::string trouble;
};

const Library& Loaded() {
    static const Library library = [] {
        Library l;
        // Left open: pictures may follow.
        void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            l.trouble = dlerror();
            return l;
        }
        l.write = reinterpret_cast<decltype(l.write)>(dlsym(handle, "png_image_write_to_file"));
        l.free = reinterpret_cast<decltype(l.free)>(dlsym(handle, "png_image_free"));
        if (l.write == nullptr || l.free == nullptr) l.trouble = dlerror();
        return l;
    }();
    return library;
}

}  // namespace

bool WriteScreenPng(const std::string& path, const std::uint8_t* cells, int rows) {
    const Library& png = Loaded();
    if (!png.trouble.empty()) return false;
    std::vector<std::uint32_t> frame(kRasterPixels);
    DrawCells(frame, cells, rows);
    std::vector<std::uint8_t> rgb;
    rgb.reserve(frame.size() * 3);
    // Each 0x00RRGGBB pixel becomes three bytes, so 0xAA5500 goes out as AA, 55, 00.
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
    // A row stride of 0 tells libpng that the rows are packed without gaps, as rgb is.
    const bool ok = png.write(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png.free(&image);
    return ok;
}

std::string ScreenPngLibraryTrouble() {
    return Loaded().trouble;
}

}  // namespace kh
