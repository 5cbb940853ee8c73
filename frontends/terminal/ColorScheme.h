#pragma once
// How the sixteen text colours become terminal colours. The screen's own palette is fixed, so
// on a 256-colour terminal the colours come from the fixed part of the 256-colour table and
// not from the user's theme; with eight colours the bright half is drawn bold. Every cell
// names its background, so the screen stays black on a light theme too.
#include <cstdint>
#include <vector>

namespace kh::terminal {

enum class ColorDepth {
    None,     // no colours, or too few pairs: bold marks the bright colours
    Eight,    // ANSI 0..7, bright foregrounds by bold
    Sixteen,  // ANSI 0..15
    Full,     // the fixed 6x6x6 cube and grey ramp of a 256-colour table
    Direct,   // red, green and blue given as one number (0xRRGGBB)
};

// The text screen numbers blue 1 and red 4, cyan 3 and brown 6 the other way round.
inline constexpr int kTextToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The 256-colour index closest to each of the sixteen text colours.
int NearestOf256(int red, int green, int blue);

struct PairColors {
    int pair;
    int foreground;  // terminal colour numbers
    int background;
};

struct CellLook {
    int pair;
    bool bold;
    bool reverse;
};

class ColorScheme {
  public:
    static ColorScheme For(int colors, int pairs);

    ColorDepth depth() const { return depth_; }
    // Pair 0 cannot be defined; when it is needed it must be made to mean grey on black.
    bool usesPairZero() const { return depth_ == ColorDepth::Eight; }
    // Every pair to define before drawing, pair 0 excluded.
    std::vector<PairColors> Pairs() const;
    CellLook Look(std::uint8_t attribute) const;

    // Terminal colour numbers of a text foreground (0..15) and background (0..7), and whether
    // the foreground needs bold to look bright. Both are -1 without colours.
    int Foreground(int text) const;
    int Background(int text) const;
    bool BoldFor(int text) const;
    // The bright colours (8..15) can be backgrounds too.
    bool BrightBackgrounds() const { return depth_ >= ColorDepth::Sixteen; }

  private:
    int PairOf(int foreground, int background) const;

    ColorDepth depth_ = ColorDepth::None;
};

}  // namespace kh::terminal
