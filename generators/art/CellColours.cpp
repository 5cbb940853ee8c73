/*
 * Works out the colour of a text cell in two ways, by the game's matching weights and by the
 * glyph's real coverage. ShownCells tries shades, foregrounds and backgrounds in search order,
 * keeps the first cell for each distinct matched colour and stores its seen colour beside it.
 */
#include "generators/art/CellColours.h"

#include <algorithm>
#include <cstdlib>

namespace kh::art {

namespace {

constexpr int kText[16][3] = {
    {0, 0, 0},    {0, 0, 43},   {0, 43, 0},   {0, 43, 43},  {43, 0, 0},   {43, 0, 43},
    {43, 21, 0},  {43, 43, 43}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

// Lit pixels of each shade glyph, in eighths.
constexpr int kCoverage[5] = {8, 6, 4, 2, 0};

}  // namespace

Rgb CellColour(int shade, int foreground, int background) {
    const auto mix = [&](int t) {
        // Each product is cut to an integer separately, so 43 over 43 at shade 1 gives 34 + 8 =
        // 42. Joining the divisions would change which colours count as equal.
        return kText[foreground][t] * (5 - shade) / 5 + kText[background][t] * shade / 5;
    };
    return {mix(0), mix(1), mix(2)};
}

Rgb SeenColour(int shade, int foreground, int background) {
    const int c = kCoverage[shade];
    const auto mix = [&](int t) {
        // Adding 4 rounds to nearest: 21 over 0 at shade 1 gives 130 / 8 = 16.
        return (kText[foreground][t] * c + kText[background][t] * (8 - c) + 4) / 8;
    };
    return {mix(0), mix(1), mix(2)};
}

const std::vector<ShownCell>& ShownCells() {
    static const std::vector<ShownCell> all = [] {
        std::vector<ShownCell> out;
        for (int n = 0; n < 5; ++n)
            for (int m = 0; m < 16; ++m)
                for (int k = 0; k < 8; ++k) {
                    const Rgb c = CellColour(n, m, k);
                    const bool known = std::any_of(
                        out.begin(), out.end(), [&](const ShownCell& s) { return s.matched == c; });
                    if (!known) out.push_back({n, m, k, c, SeenColour(n, m, k)});
                }
        return out;
    }();
    return all;
}

int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace kh::art
