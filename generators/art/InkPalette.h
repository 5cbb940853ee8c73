#pragma once
// The palette both sheets share. Every entry is the exact colour the game's matching gives
// some cell, so each pixel becomes the cell it was drawn as. Entries are handed out as the
// pictures ask for them.
#include <array>
#include <cstdint>
#include <vector>

#include "generators/art/CellColours.h"

namespace kh::art {

using Ink = std::uint8_t;

// The near landscape layer shows the far one through this index; it is black elsewhere.
inline constexpr Ink kClear = 0;

class InkPalette {
  public:
    InkPalette();

    // The cell that looks closest to `want` (0..63 a component). Never kClear. Spaces are
    // left out: they show their background alone, which a full block does as well.
    Ink Nearest(Rgb want);
    Ink Nearest(int r, int g, int b) { return Nearest(Rgb{r, g, b}); }
    // Exactly this cell: shade 0 (full block) .. 3 (light shade), foreground 0..15,
    // background 0..7. Throws if the game's matching would show another cell instead.
    Ink Cell(int shade, int foreground, int background);

    Rgb Colour(Ink ink) const { return entries_[ink]; }
    int Size() const { return static_cast<int>(entries_.size()); }
    // 256 entries of red, green, blue, bytes 0..252: the game divides them by 4 again.
    std::array<std::uint8_t, 768> FileBytes() const;

  private:
    Ink Entry(Rgb exact);
    std::vector<Rgb> entries_;
};

// Picks from a dark-to-light ramp of inks by t (0..1), with ordered dithering between
// neighbouring steps so a gradient has no hard bands.
Ink Dither(const std::vector<Ink>& ramp, double t, int x, int y);

}  // namespace kh::art

namespace kh::art {

// A ramp of inks through the colours `stops` (dark to light), `steps` samples long, with
// repeated neighbours dropped.
std::vector<Ink> Ramp(InkPalette& inks, const std::vector<Rgb>& stops, int steps);

}  // namespace kh::art
