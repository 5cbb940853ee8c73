/*
 * Builds both test pictures from pixel formulas. WritePicture asks the formula for every pixel,
 * row by row from the top, encodes the result with the shared palette and writes the file into the
 * scratch folder.
 */
#include "tests/support/TestPictures.h"

#include <string_view>
#include <vector>

#include "picture/PzxCodec.h"

namespace kh::test {
namespace {

// The sixteen text colours on the palette's 0..255 scale (levels 0, 21, 43, 63 times 4).
constexpr std::uint8_t kTextColours[16][3] = {
    {0, 0, 0},     {0, 0, 172},     {0, 172, 0},    {0, 172, 172},   {172, 0, 0},   {172, 0, 172},
    {172, 84, 0},  {172, 172, 172}, {84, 84, 84},   {84, 84, 252},   {84, 252, 84}, {84, 252, 252},
    {252, 84, 84}, {252, 84, 252},  {252, 252, 84}, {252, 252, 252},
};

pzx::Palette TextColourPalette() {
    pzx::Palette palette{};
    // Entry i takes text colour i % 16, so entry 20 is the same as entry 4, {172, 0, 0}.
    for (std::size_t i = 0; i < 256; ++i)
        for (std::size_t t = 0; t < 3; ++t) palette[3 * i + t] = kTextColours[i % 16][t];
    return palette;
}

template <class PixelFn>
void WritePicture(const ScratchDir& dir, std::string_view name, int width, int height,
                  PixelFn pixel) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(pixel(x, y));
    const std::vector<std::uint8_t> file =
        pzx::EncodePzx(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                       pixels, TextColourPalette());
    dir.Write(name, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

}  // namespace

std::uint8_t GfxPixel(int x, int y) {
    // The marks sit on the top row of each tile, ten tiles across and two down. Pixel (60, 30)
    // belongs to tile (2, 1) and gives 1 + 2 = 3; its neighbour (61, 30) gives 1 + 1 = 2.
    if (x < 300 && y < 60 && y % 30 == 0 && x % 30 < 2)
        return static_cast<std::uint8_t>(x % 30 == 0 ? 1 + x / 30 : 1 + y / 30);
    if (y >= 160 && x % 4 == 0) return 0;
    return static_cast<std::uint8_t>(1 + (x + y) % 15);
}

std::uint8_t Gfx2Pixel(int x, int) {
    // Columns 0 to 319 give 1 to 8.
    return static_cast<std::uint8_t>(1 + x / 40);
}

void WriteGfx(const ScratchDir& dir) {
    WritePicture(dir, "GFX.PZX", kGfxWidth, kGfxHeight, GfxPixel);
}

void WriteGfx2(const ScratchDir& dir) {
    WritePicture(dir, "GFX2.PZX", kGfx2Width, kGfx2Height, Gfx2Pixel);
}

}  // namespace kh::test
