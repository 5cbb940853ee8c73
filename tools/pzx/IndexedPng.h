#pragma once
// Palette PNG files: read at any palette bit depth (1..8), written at 8 bits a pixel.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kh::png {

struct IndexedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;         // one palette index a byte, row-major
    std::array<std::uint8_t, 768> palette{};  // RGB, entries the file lacks are 0
    int paletteEntries = 0;                   // as many as the file has
    int transparent = -1;                     // an entry written as see-through, or none
};

struct ReadResult {
    IndexedImage image;
    std::string error;  // empty on success
};

// Refuses a file that is missing, is no regular file, is no PNG, is not palette-based or holds more
// than `maxPixels` pixels, with a short reason in `error`.
ReadResult ReadIndexed(const std::string& path, std::uint64_t maxPixels);
ReadResult ReadIndexedBytes(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels);

// Writes an 8-bit palette PNG with all 256 entries. Returns an error text, empty on success.
std::string WriteIndexed(const std::string& path, const IndexedImage& image);

}  // namespace kh::png
