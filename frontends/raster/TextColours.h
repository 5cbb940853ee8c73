#pragma once
// The 16 colours of the text screen as 0xRRGGBB: each gun at 0x00, 0x55, 0xAA or 0xFF, and
// colour 6 brown rather than dark yellow, as the colour text display showed them.
#include <array>
#include <cstdint>

namespace kh {

inline constexpr std::array<std::uint32_t, 16> kTextColours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace kh
