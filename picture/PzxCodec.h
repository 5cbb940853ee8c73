#pragma once
// The PZX picture format on byte buffers, shared by BitMap, the pzx tool and the tests.
//
// Layout: width - 1 and height - 1 as little-endian 16-bit words, then the body, then the
// 256-entry RGB palette (bytes 0..255) in the last 768 bytes of the file. Body codes: a byte
// 0..192 is one pixel of that value; a byte 193..255 is a run of (byte - 192) copies of the
// byte after it. The body is one stream across rows and ends where the last pixel is made.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kh::pzx {

inline constexpr std::size_t kHeaderBytes = 4;
inline constexpr std::size_t kPaletteBytes = 768;
inline constexpr std::uint32_t kMaxPixels = 65535;  // every index into a picture is 16-bit
inline constexpr int kLiteralMax = 192;
inline constexpr int kRunMax = 63;

using Palette = std::array<std::uint8_t, kPaletteBytes>;

// The true size of a picture from its header (1..65536 each way).
struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool complete = false;  // all four header bytes were there
    std::uint64_t Pixels() const { return std::uint64_t{width} * height; }
    // The format holds 1..65535 pixels; the 16-bit product of anything else would lie.
    bool Usable() const { return complete && Pixels() >= 1 && Pixels() <= kMaxPixels; }
};

// Reads the header from the first bytes of a file.
Header ReadHeader(std::span<const std::uint8_t> file);

struct BodyResult {
    std::size_t bytesUsed = 0;  // body bytes taken from the data (never more than were there)
    bool ranOut = false;        // the data ended first: the rest of the pixels are 255
    bool overran = false;       // a run went past the last pixel: its excess was dropped
};

// Fills `pixels` from `body`. A read past the end of the data gives -1, which as a literal is
// stored as 255, and a run whose value byte is missing repeats 255.
BodyResult DecodeBody(std::span<const std::uint8_t> body, std::span<std::uint8_t> pixels);

// The largest body a picture of `pixels` pixels can take (two bytes a pixel).
inline std::size_t MaxBodyBytes(std::uint64_t pixels) {
    return static_cast<std::size_t>(2 * pixels);
}

// The palette from the last bytes of a file (`tail`, the whole file when it is shorter than
// 768 bytes): bytes that would lie before the start of a short file count as 0.
Palette PaletteFromTail(std::span<const std::uint8_t> tail);

// A whole file taken apart.
struct Decoded {
    Header header;
    std::vector<std::uint8_t> pixels;  // header.Pixels() bytes when the header is usable
    BodyResult body;
    Palette palette{};
    long long paletteOffset = 0;  // file size - 768 (negative for a file too short to hold one)
    // Decodes without running out or overrunning, and the body ends before the palette.
    bool Clean() const {
        return header.Usable() && !body.ranOut && !body.overran &&
               static_cast<long long>(kHeaderBytes) + static_cast<long long>(body.bytesUsed) <=
                   paletteOffset;
    }
};

Decoded DecodeFile(std::span<const std::uint8_t> file);

// The same from only the bytes a decoder needs, for a file too large to read whole: `front`,
// the first FrontBytes(header) bytes of the file (all of it when shorter), `tail`, its last
// 768 (all of it when shorter), and the file's size.
Decoded DecodeParts(std::span<const std::uint8_t> front, std::span<const std::uint8_t> tail,
                    std::uint64_t fileSize);
std::size_t FrontBytes(const Header& header);

// The shortest body for these pixels: equal neighbours as runs of up to 63, a lone value or a
// pair of values 0..192 as literals, values 193..255 always as runs.
std::vector<std::uint8_t> EncodeBody(std::span<const std::uint8_t> pixels);

// A complete file. Throws std::invalid_argument unless width * height is 1..65535 and equals
// the number of pixels.
std::vector<std::uint8_t> EncodePzx(std::uint32_t width, std::uint32_t height,
                                    std::span<const std::uint8_t> pixels, const Palette& palette);

}  // namespace kh::pzx
