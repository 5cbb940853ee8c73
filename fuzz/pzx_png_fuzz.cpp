// The pzx tool's PNG reader on any bytes: read from memory and from a file it gives the same;
// what it reads is a picture of the size it says, which survives PZX and PNG round trips.
#include <cstdint>
#include <span>

#include "fuzz/FuzzSupport.h"
#include "picture/PzxCodec.h"
#include "tools/pzx/IndexedPng.h"

namespace {

// The tool takes 65,535 pixels; more only costs time here.
constexpr std::uint64_t kMaxPixels = 4096;

bool Same(const kh::png::IndexedImage& a, const kh::png::IndexedImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels &&
           a.palette == b.palette;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kh::fuzz::WorkInScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace png = kh::png;
    const png::ReadResult r = png::ReadIndexedBytes({data, size}, kMaxPixels);
    kh::fuzz::WriteFile("in.png", {data, size});
    const png::ReadResult fromFile = png::ReadIndexed("in.png", kMaxPixels);
    FUZZ_CHECK(fromFile.error == r.error);
    if (!r.error.empty()) {
        FUZZ_CHECK(r.image.pixels.empty());
        return 0;
    }
    FUZZ_CHECK(Same(fromFile.image, r.image));
    const png::IndexedImage& image = r.image;
    const std::uint64_t pixels = std::uint64_t{image.width} * image.height;
    FUZZ_CHECK(pixels >= 1 && pixels <= kMaxPixels);
    FUZZ_CHECK(image.pixels.size() == pixels);
    FUZZ_CHECK(image.paletteEntries >= 1 && image.paletteEntries <= 256);

    kh::pzx::Palette palette{};
    std::copy(image.palette.begin(), image.palette.end(), palette.begin());
    const kh::pzx::Decoded d =
        kh::pzx::DecodeFile(kh::pzx::EncodePzx(image.width, image.height, image.pixels, palette));
    FUZZ_CHECK(d.Clean() && d.pixels == image.pixels && d.palette == palette);

    png::IndexedImage full = image;
    full.paletteEntries = 256;
    FUZZ_CHECK(png::WriteIndexed("out.png", full).empty());
    const png::ReadResult back = png::ReadIndexed("out.png", kMaxPixels);
    FUZZ_CHECK(back.error.empty());
    FUZZ_CHECK(Same(back.image, image));
    FUZZ_CHECK(back.image.paletteEntries == 256);
    return 0;
}
