#pragma once
// The code page 437 bitmap fonts of the VGA text screen: 256 glyphs of 8 pixels a row, one
// byte a row, the leftmost pixel in the top bit. Extracted from the vgabios package at build.
#include <array>
#include <cstdint>
#include <span>

namespace kh {

extern const std::array<std::uint8_t, 256 * 8> kFont8x8;    // 80 x 50 text mode
extern const std::array<std::uint8_t, 256 * 16> kFont8x16;  // 80 x 25 text mode

// The rows of one glyph in the font for a cell `height` pixels tall (8 or 16).
inline std::span<const std::uint8_t> Glyph(int height, std::uint8_t code) {
    if (height == 16) return std::span(kFont8x16).subspan(code * 16u, 16);
    return std::span(kFont8x8).subspan(code * 8u, 8);
}

}  // namespace kh
