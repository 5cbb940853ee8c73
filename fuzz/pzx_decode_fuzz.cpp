// The PZX decoder on any bytes: what it decodes encodes back to a clean file of the same
// picture, the parts a large-file reader takes decode alike, and the encoder is never longer
// than a clean body of the same pixels.
#include <algorithm>
#include <cstdint>
#include <span>

#include "fuzz/FuzzSupport.h"
#include "picture/PzxCodec.h"

namespace {

// Larger pictures take the same paths, only slower.
constexpr std::uint64_t kMaxPixels = 4096;

bool Same(const kh::pzx::Decoded& a, const kh::pzx::Decoded& b) {
    return a.pixels == b.pixels && a.palette == b.palette && a.body.bytesUsed == b.body.bytesUsed &&
           a.body.ranOut == b.body.ranOut && a.body.overran == b.body.overran &&
           a.paletteOffset == b.paletteOffset && a.header.width == b.header.width &&
           a.header.height == b.header.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace pzx = kh::pzx;
    const std::span<const std::uint8_t> file(data, size);
    const pzx::Header header = pzx::ReadHeader(file);
    FUZZ_CHECK(header.complete == (size >= pzx::kHeaderBytes));
    if (header.complete) {
        FUZZ_CHECK(header.width == (data[0] | data[1] << 8) + 1u);
        FUZZ_CHECK(header.height == (data[2] | data[3] << 8) + 1u);
    }
    FUZZ_CHECK(header.Usable() ==
               (header.complete && header.Pixels() >= 1 && header.Pixels() <= pzx::kMaxPixels));
    if (header.Usable() && header.Pixels() > kMaxPixels) return 0;

    const pzx::Decoded d = pzx::DecodeFile(file);
    const std::size_t front = std::min(size, pzx::FrontBytes(header));
    const std::size_t tail = std::min(size, pzx::kPaletteBytes);
    FUZZ_CHECK(Same(pzx::DecodeParts(file.first(front), file.last(tail), size), d));
    FUZZ_CHECK(d.paletteOffset == static_cast<long long>(size) - 768);
    if (!header.Usable()) {
        FUZZ_CHECK(d.pixels.empty());
        return 0;
    }
    FUZZ_CHECK(d.pixels.size() == header.Pixels());
    FUZZ_CHECK(d.body.bytesUsed <= size - pzx::kHeaderBytes);
    // Running out takes every byte there was.
    if (d.body.ranOut) FUZZ_CHECK(d.body.bytesUsed == size - pzx::kHeaderBytes);

    const std::vector<std::uint8_t> again =
        pzx::EncodePzx(header.width, header.height, d.pixels, d.palette);
    const pzx::Decoded e = pzx::DecodeFile(again);
    FUZZ_CHECK(e.Clean());
    FUZZ_CHECK(e.pixels == d.pixels);
    FUZZ_CHECK(e.palette == d.palette);
    FUZZ_CHECK(e.body.bytesUsed == again.size() - pzx::kHeaderBytes - pzx::kPaletteBytes);
    if (d.Clean()) FUZZ_CHECK(e.body.bytesUsed <= d.body.bytesUsed);
    return 0;
}
