/*
 * Converts PZX pictures between file bytes and pixels, on buffers alone. The header has to be read
 * first, since its pixel count is the only thing that ends the body. Damaged body data does not
 * stop decoding but is reported through flags in the result, whereas encoding refuses an
 * impossible size by throwing.
 */
#include "picture/PzxCodec.h"

#include <algorithm>
#include <stdexcept>

namespace kh::pzx {

Header ReadHeader(std::span<const std::uint8_t> file) {
    Header header;
    header.complete = file.size() >= kHeaderBytes;
    if (!header.complete) return header;
    // Bytes 63 and 1 give 63 + 256 + 1 = 320. The added 1 rules out an empty picture and lets a
    // side reach 65536, one more than 16 bits hold.
    header.width = file[0] + 256u * file[1] + 1u;
    header.height = file[2] + 256u * file[3] + 1u;
    return header;
}

BodyResult DecodeBody(std::span<const std::uint8_t> body, std::span<std::uint8_t> pixels) {
    BodyResult result;
    std::size_t at = 0;
    // At the end of the data `at` stays put, and the -1 passes the literal test below, so the loop
    // still advances and ends.
    auto next = [&]() -> int {
        if (at >= body.size()) {
            result.ranOut = true;
            return -1;
        }
        return body[at++];
    };
    const std::size_t total = pixels.size();
    std::size_t p = 0;
    while (p < total) {
        const int c = next();
        if (c <= kLiteralMax) {
            pixels[p++] = static_cast<std::uint8_t>(c);
            continue;
        }
        const auto value = static_cast<std::uint8_t>(next());
        const std::size_t count = static_cast<std::size_t>(c - kLiteralMax);
        // A run is clipped to the pixels left: code 200 means 8 copies, but with 5 pixels to go
        // only 5 are written.
        const std::size_t room = total - p;
        if (count > room) result.overran = true;
        const std::size_t fill = std::min(count, room);
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(p), fill, value);
        p += fill;
    }
    result.bytesUsed = at;
    return result;
}

Palette PaletteFromTail(std::span<const std::uint8_t> tail) {
    Palette palette{};
    // Aligned to the end: a tail of 700 bytes leaves the first 68 palette bytes 0.
    const std::size_t n = std::min(tail.size(), kPaletteBytes);
    std::copy(tail.end() - static_cast<std::ptrdiff_t>(n), tail.end(),
              palette.end() - static_cast<std::ptrdiff_t>(n));
    return palette;
}

std::size_t FrontBytes(const Header& header) {
    // The pixel count of an unusable header is not relied on, so only the header itself is asked
    // for.
    return kHeaderBytes + (header.Usable() ? MaxBodyBytes(header.Pixels()) : 0);
}

Decoded DecodeParts(std::span<const std::uint8_t> front, std::span<const std::uint8_t> tail,
                    std::uint64_t fileSize) {
    Decoded d;
    d.header = ReadHeader(front);
    d.paletteOffset = static_cast<long long>(fileSize) - static_cast<long long>(kPaletteBytes);
    d.palette = PaletteFromTail(tail);
    // The header, palette and offset are already filled in here; the pixels stay empty.
    if (!d.header.Usable()) return d;
    d.pixels.resize(static_cast<std::size_t>(d.header.Pixels()));
    // A usable header means at least four bytes in front, so the subtraction below cannot go under
    // zero. The cap matters when front is the whole file.
    const std::size_t bodyEnd = std::min(front.size(), FrontBytes(d.header));
    d.body = DecodeBody(front.subspan(kHeaderBytes, bodyEnd - kHeaderBytes), d.pixels);
    return d;
}

Decoded DecodeFile(std::span<const std::uint8_t> file) {
    return DecodeParts(file, file, file.size());
}

std::vector<std::uint8_t> EncodeBody(std::span<const std::uint8_t> pixels) {
    std::vector<std::uint8_t> body;
    body.reserve(pixels.size());
    std::size_t i = 0;
    while (i < pixels.size()) {
        const std::uint8_t v = pixels[i];
        std::size_t same = 1;
        while (i + same < pixels.size() && pixels[i + same] == v && same < kRunMax) ++same;
        // A value above 192 must be a run even when alone, as its byte would be read as a run
        // code: a single 200 becomes 193, 200. A hundred pixels of value 7 become 255, 7, 229, 7,
        // that is 63 and 37 copies.
        if (v <= kLiteralMax && same <= 2) {
            // A literal costs a byte a pixel; a run two bytes whatever its length.
            body.insert(body.end(), same, v);
        } else {
            body.push_back(static_cast<std::uint8_t>(kLiteralMax + same));
            body.push_back(v);
        }
        i += same;
    }
    return body;
}

std::vector<std::uint8_t> EncodePzx(std::uint32_t width, std::uint32_t height,
                                    std::span<const std::uint8_t> pixels, const Palette& palette) {
    // Each side is checked before the product, which then stays within 32 bits: 65535 * 65535 is
    // 4294836225.
    if (width < 1 || height < 1 || width > kMaxPixels || height > kMaxPixels ||
        width * height > kMaxPixels || pixels.size() != width * height)
        throw std::invalid_argument("a PZX picture holds 1 to 65535 pixels, width x height");
    std::vector<std::uint8_t> file{static_cast<std::uint8_t>((width - 1) & 0xFF),
                                   static_cast<std::uint8_t>((width - 1) >> 8),
                                   static_cast<std::uint8_t>((height - 1) & 0xFF),
                                   static_cast<std::uint8_t>((height - 1) >> 8)};
    const std::vector<std::uint8_t> body = EncodeBody(pixels);
    file.insert(file.end(), body.begin(), body.end());
    file.insert(file.end(), palette.begin(), palette.end());
    return file;
}

}  // namespace kh::pzx
