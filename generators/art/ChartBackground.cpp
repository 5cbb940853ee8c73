// Behind the price chart: a city at night under a dark sky, kept dim and low in contrast so
// the white scale lines and the red and blue bars stand out against it.
#include <cmath>

#include "generators/art/Pictures.h"

namespace kh::art {

namespace {

constexpr int kW = 80;
constexpr int kH = 50;

// Roof height of the skyline at column x, in rows from the bottom.
int Roof(int x) {
    const int block = x / 6;
    const int base = 6 + static_cast<int>(Noise(block, 3) * 9);
    // Every fourth block a tower with a mast.
    return block % 4 == 1 ? base + 5 : base;
}

}  // namespace

void DrawChartBackground(Canvas& sheet, InkPalette& inks) {
    Painter p(sheet, 240, 60, kW, kH);
    const std::vector<Ink> sky = {inks.Cell(0, 0, 0), inks.Cell(1, 0, 1), inks.Cell(2, 0, 1)};
    const Ink building = inks.Cell(0, 0, 0);
    const Ink buildingEdge = inks.Cell(1, 0, 1);
    const Ink window = inks.Cell(3, 14, 0);
    const Ink windowRed = inks.Cell(3, 12, 0);
    const Ink star = inks.Cell(3, 9, 0);

    // Black above, the city's glow toward the roofs: one shade for each gap between two
    // scale lines (every fourth row), so no dither pattern runs behind the bars.
    p.Each([&](int, int y) {
        const int gap = y / 4;
        return static_cast<int>(gap < 6 ? sky[0] : gap < 8 ? sky[1] : sky[2]);
    });
    for (int i = 0; i < 30; ++i) {
        const int x = static_cast<int>(Noise(i, 11) * kW);
        const int y = static_cast<int>(Noise(i, 12) * 22);
        p.Plot(x, y, star);
    }

    for (int x = 0; x < kW; ++x) {
        const int roof = kH - Roof(x);
        for (int y = roof; y < kH; ++y) p.Plot(x, y, building);
        if (x % 6 == 0 || x % 6 == 5) continue;
        p.Plot(x, roof, buildingEdge);
        for (int y = roof + 2; y < kH - 1; y += 2)
            if (Noise(x, y, 5) < 0.22) p.Plot(x, y, Noise(x, y, 6) < 0.2 ? windowRed : window);
    }
    // Masts with a warning light on the towers.
    for (int x = 0; x < kW; ++x)
        if (x / 6 % 4 == 1 && x % 6 == 3) {
            const int roof = kH - Roof(x);
            p.Line(x, roof - 3, x, roof - 1, building);
            p.Plot(x, roof - 4, inks.Cell(2, 12, 0));
        }
}

}  // namespace kh::art
