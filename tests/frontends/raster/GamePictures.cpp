/*
 * Builds two ramp pictures in memory, encodes them as PZX and writes them into the caller's
 * scratch directory. Both use the same palette and pixel formula and differ only in name and size.
 */
#include "tests/frontends/raster/GamePictures.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "picture/PzxCodec.h"

namespace kh::test {
namespace {

void Write(const ScratchDir& dir, std::string_view name, int width, int height) {
    pzx::Palette palette{};
    for (std::size_t i = 0; i < 256; ++i) {
        // Red rises and blue falls by one per index, so no two entries are equal; green wraps,
        // index 52 giving 260 & 255 = 4.
        palette[3 * i] = static_cast<std::uint8_t>(i);
        palette[3 * i + 1] = static_cast<std::uint8_t>((i * 5) & 255);
        palette[3 * i + 2] = static_cast<std::uint8_t>(255 - i);
    }
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<std::uint8_t>((x + 3 * y) & 255));
    const auto file = pzx::EncodePzx(static_cast<std::uint32_t>(width),
                                     static_cast<std::uint32_t>(height), pixels, palette);
    dir.Write(name, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

}  // namespace

void WriteGamePictures(const ScratchDir& dir) {
    Write(dir, "GFX.PZX", 320, 200);
    Write(dir, "GFX2.PZX", 320, 40);
}

}  // namespace kh::test
