#pragma once
// The colours a text cell can show: a shade character mixing a foreground of the 16 text
// colours with a background of the first 8. The game's matching weighs the foreground
// 5/5, 4/5, 3/5, 2/5, 1/5 for the block, the three shades and the space (0..63 scale); the
// glyphs themselves cover 8/8, 6/8, 4/8, 2/8 and none of the cell, which is what the eye sees.
#include <vector>

namespace kh::art {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour the game's matching gives a cell. Shade 0 is the full block, 4 the space.
Rgb CellColour(int shade, int foreground, int background);
// The colour the cell shows on screen.
Rgb SeenColour(int shade, int foreground, int background);

struct ShownCell {
    int shade, foreground, background;
    Rgb matched;  // CellColour
    Rgb seen;     // SeenColour
};

// For every distinct CellColour, the cell the game's matching picks for it: the first one in
// its search order (shade, then foreground, then background).
const std::vector<ShownCell>& ShownCells();

int Distance(const Rgb& a, const Rgb& b);

}  // namespace kh::art
