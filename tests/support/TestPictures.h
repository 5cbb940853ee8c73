#pragma once
// Small picture files for whole runs: a "GFX.PZX" of 320 x 200 and a "GFX2.PZX" of 320 x 40
// whose pixels follow simple formulas, with a palette of the sixteen text colours repeated,
// so that pixel value v shows as a full block "█" in colour v % 16 (a palette colour equal to
// a text colour matches the full block in that colour first).
#include <cstdint>

#include "tests/support/RunProgram.h"

namespace kh::test {

inline constexpr int kGfxWidth = 320;
inline constexpr int kGfxHeight = 200;
inline constexpr int kGfx2Width = 320;
inline constexpr int kGfx2Height = 40;

// Main sheet: diagonal stripes 1 + (x + y) % 15, never 0, except in the near landscape layer
// (rows 160..199), where every fourth column (x % 4 == 0) is 0 and lets the far layer show.
// Each 30 x 30 title tile (k, r) names itself in its first two pixels: 1 + k, then 1 + r.
std::uint8_t GfxPixel(int x, int y);

// Stone sheet: stone s (columns 40 s .. 40 s + 39) is all 1 + s.
std::uint8_t Gfx2Pixel(int x, int y);

// The cell a pixel value becomes with the test palette.
inline constexpr std::uint8_t kPixelChar = 219;
inline std::uint8_t PixelAttr(std::uint8_t value) {
    return static_cast<std::uint8_t>(value % 16);
}

void WriteGfx(const ScratchDir& dir);   // "GFX.PZX"
void WriteGfx2(const ScratchDir& dir);  // "GFX2.PZX"
inline void WriteTestPictures(const ScratchDir& dir) {
    WriteGfx(dir);
    WriteGfx2(dir);
}

}  // namespace kh::test
