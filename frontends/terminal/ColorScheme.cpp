/*
 * Chooses a colour depth from the number of colours and pairs a terminal offers, then turns cell
 * attributes into pair numbers and terminal colours. For sets the depth once and the other methods
 * branch on it without changing it. Pairs and Look both number pairs through PairOf, so the pairs
 * defined before drawing are the ones cells later ask for. Text colours out of range are masked,
 * not refused.
 */
#include "frontends/terminal/ColorScheme.h"

#include <array>

namespace kh::terminal {
namespace {

struct Rgb {
    int red, green, blue;
};

// The sixteen colours of the VGA text screen.
constexpr std::array<Rgb, 16> kVga = {{{0, 0, 0},
                                       {0, 0, 170},
                                       {0, 170, 0},
                                       {0, 170, 170},
                                       {170, 0, 0},
                                       {170, 0, 170},
                                       {170, 85, 0},
                                       {170, 170, 170},
                                       {85, 85, 85},
                                       {85, 85, 255},
                                       {85, 255, 85},
                                       {85, 255, 255},
                                       {255, 85, 85},
                                       {255, 85, 255},
                                       {255, 255, 85},
                                       {255, 255, 255}}};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// Holds only for indexes 16 to 255; a lower one would give a negative cube position. The cube
// counts red in 36s, green in 6s and blue in ones: 130 is 114 past 16, so its levels are 3, 1 and
// 0, which is 175, 95, 0.
constexpr Rgb ColorOf256(int index) {
    if (index >= 232) {
        const int grey = 8 + 10 * (index - 232);
        return {grey, grey, grey};
    }
    const int cube = index - 16;
    return {kCubeLevels[static_cast<std::size_t>(cube / 36)],
            kCubeLevels[static_cast<std::size_t>(cube / 6 % 6)],
            kCubeLevels[static_cast<std::size_t>(cube % 6)]};
}

// Sixteen foregrounds on eight backgrounds, plus pair 0, which stays unused: the highest number
// PairOf gives is 1 + 15 + 16 * 7 = 128.
constexpr int kPairsWide = 1 + 16 * 8;
// More colours than a table has: the terminal takes the colour itself.
constexpr int kTableColours = 256;
// Direct colours below 8, 16 or 256 (as the entry has it) are the theme's palette: a colour
// with no red and no green gets the least green there is.
constexpr int kPaletteNumbers = 256;

// Plain blue is 170, which would be read as a palette number, so it becomes 426 (0x0001AA); black
// becomes 256 (0x000100).
int Direct(const Rgb& c) {
    const int rgb = c.red << 16 | c.green << 8 | c.blue;
    return rgb < kPaletteNumbers ? rgb | kPaletteNumbers : rgb;
}
constexpr int kPairsEight = 64;

}  // namespace

// Tries every fixed entry and keeps the smallest squared distance. Blue (0, 0, 170) gives 19,
// which is (0, 0, 175) at distance 25; grey (170, 170, 170) gives 248 on the ramp, at distance 12
// against the cube's 75.
int NearestOf256(int red, int green, int blue) {
    // Indexes 0..15 follow the user's theme; only 16..255 are the same everywhere.
    int best = 16;
    long bestDistance = -1;
    for (int i = 16; i < 256; ++i) {
        const Rgb c = ColorOf256(i);
        const long d = static_cast<long>(c.red - red) * (c.red - red) +
                       static_cast<long>(c.green - green) * (c.green - green) +
                       static_cast<long>(c.blue - blue) * (c.blue - blue);
        // The strict comparison leaves a tie with the lower index, so a cube entry wins over an
        // equally close grey.
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// The tests run from richest to poorest, and too few pairs lowers the depth even when there are
// colours enough: 256 colours with 64 pairs gives Eight. With fewer than 8 colours or 64 pairs the
// depth stays None.
ColorScheme ColorScheme::For(int colors, int pairs) {
    ColorScheme s;
    if (colors > kTableColours && pairs >= kPairsWide) {
        s.depth_ = ColorDepth::Direct;
    } else if (colors >= 256 && pairs >= kPairsWide) {
        s.depth_ = ColorDepth::Full;
    } else if (colors >= 16 && pairs >= kPairsWide) {
        s.depth_ = ColorDepth::Sixteen;
    } else if (colors >= 8 && pairs >= kPairsEight) {
        s.depth_ = ColorDepth::Eight;
    }
    return s;
}

int ColorScheme::Foreground(int text) const {
    text &= 15;
    switch (depth_) {
        case ColorDepth::Full: {
            const Rgb c = kVga[static_cast<std::size_t>(text)];
            return NearestOf256(c.red, c.green, c.blue);
        }
        case ColorDepth::Direct:
            return Direct(kVga[static_cast<std::size_t>(text)]);
        case ColorDepth::Sixteen:
            // Only the low three bits are reordered; the bright half keeps its distance of 8.
            // Bright blue, 9, becomes 4 + 8 = 12.
            return kTextToAnsi[text & 7] + (text >= 8 ? 8 : 0);
        case ColorDepth::Eight:
            return kTextToAnsi[text & 7];
        case ColorDepth::None:
            break;
    }
    return -1;
}

int ColorScheme::Background(int text) const {
    // Bright backgrounds fold onto the dark ones, because pairs exist for eight backgrounds only.
    text &= 7;
    if (depth_ == ColorDepth::None) return -1;
    const Rgb c = kVga[static_cast<std::size_t>(text)];
    if (depth_ == ColorDepth::Full) return NearestOf256(c.red, c.green, c.blue);
    if (depth_ == ColorDepth::Direct) return Direct(c);
    return kTextToAnsi[text];
}

bool ColorScheme::BoldFor(int text) const {
    return (depth_ == ColorDepth::Eight || depth_ == ColorDepth::None) && (text & 8) != 0;
}

// The XOR maps 0..63 onto itself, so no two combinations share a number: grey on black is 56 ^ 56
// = 0, and black on black takes the freed 56. The other depths start at 1 and never reach pair 0.
int ColorScheme::PairOf(int foreground, int background) const {
    if (depth_ == ColorDepth::Eight) {
        // 64 pairs with pair 0 reserved: grey on black, the commonest look, takes pair 0.
        return ((foreground & 7) * 8 + background) ^ (7 * 8);
    }
    return 1 + foreground + 16 * background;
}

std::vector<PairColors> ColorScheme::Pairs() const {
    std::vector<PairColors> out;
    if (depth_ == ColorDepth::None) return out;
    const int foregrounds = depth_ == ColorDepth::Eight ? 8 : 16;
    for (int b = 0; b < 8; ++b) {
        for (int f = 0; f < foregrounds; ++f) {
            const int pair = PairOf(f, b);
            if (pair != 0) out.push_back({pair, Foreground(f), Background(b)});
        }
    }
    return out;
}

// The low four bits are the foreground and the next three the background; the top bit is ignored.
// 0x1E is 14 on 1: pair 1 + 14 + 16 = 31 at the wide depths, or (48 + 1) ^ 56 = 9 with bold at
// Eight.
CellLook ColorScheme::Look(std::uint8_t attribute) const {
    const int foreground = attribute & 15;
    const int background = (attribute >> 4) & 7;
    if (depth_ == ColorDepth::None) {
        // Without colours a background other than black can only be told apart by reverse video.
        return {0, (foreground & 8) != 0, background != 0};
    }
    return {PairOf(foreground, background), BoldFor(foreground), false};
}

}  // namespace kh::terminal
