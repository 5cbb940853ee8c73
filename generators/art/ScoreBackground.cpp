// Behind the score list: a stage with red curtains, TOP-SCORE in gold above and a trophy
// between stacks of cassettes below. The middle, where the list and its band of noise go,
// is left as plain dark backdrop.
#include <cmath>

#include "generators/art/Pictures.h"
#include "generators/art/PixelFont.h"

namespace kh::art {

namespace {

constexpr int kW = 80;
constexpr int kH = 49;
constexpr double kPi = 3.14159265358979;

// The inner edge of the left curtain at row y: gathered by a tie at row 30.
double CurtainEdge(int y) {
    const double t = (y - 30) / 30.0;
    return 9.5 + 8.0 * t * t;
}

void Curtains(Painter& p, InkPalette& inks) {
    const std::vector<Ink> velvet = {inks.Cell(1, 0, 4), inks.Cell(1, 4, 0), inks.Cell(0, 4, 0),
                                     inks.Cell(1, 12, 4), inks.Cell(0, 12, 0)};
    const Ink tie = inks.Cell(0, 14, 0);
    const Ink tieShade = inks.Cell(0, 6, 0);
    for (int y = 0; y < kH; ++y) {
        const double edge = CurtainEdge(y);
        for (int x = 0; x < kW / 2; ++x) {
            if (x + 0.5 > edge) continue;
            // Folds: the cloth gathers toward the tie, so they narrow there.
            const double u = (x + 0.5) / edge;
            const double fold = 0.5 + 0.5 * std::cos(u * 5.0 * 2.0 * kPi);
            double light = 0.15 + 0.75 * fold;
            if (edge - (x + 0.5) < 1.0) light *= 0.5;  // the inner hem in shadow
            const Ink ink = Dither(velvet, light, x, y);
            p.Plot(x, y, ink);
            p.Plot(kW - 1 - x, y, ink);
        }
    }
    // Gold tie-backs.
    for (int x = 0; x <= 10; ++x) {
        const int y = 29 + (x % 3 == 1 ? 1 : 0);
        p.Plot(x, y, tie);
        p.Plot(x, y + 1, tieShade);
        p.Plot(kW - 1 - x, y, tie);
        p.Plot(kW - 1 - x, y + 1, tieShade);
    }
}

void Valance(Painter& p, InkPalette& inks) {
    const Ink cloth = inks.Cell(0, 4, 0);
    const Ink clothLight = inks.Cell(1, 12, 4);
    const Ink fringe = inks.Cell(0, 14, 0);
    const Ink fringeDark = inks.Cell(0, 6, 0);
    for (int x = 0; x < kW; ++x) {
        // Swags: the cloth hangs lower between its hooks.
        const int drop = 2 + static_cast<int>(std::round(1.5 * std::sin((x % 20) / 20.0 * kPi)));
        for (int y = 0; y < drop; ++y) p.Plot(x, y, y == 0 ? clothLight : cloth);
        p.Plot(x, drop, x % 2 ? fringe : fringeDark);
    }
}

void Title(Painter& p, InkPalette& inks) {
    const PixelFont& font = LargeFont();
    const std::string_view text = "TOP-SCORE";
    const int x = (kW - font.Measure(text)) / 2;
    const int y = 5;
    p.Text(x + 1, y + 1, text, inks.Cell(0, 0, 0), font);
    // Gold: light at the top of the letters, deeper below.
    Canvas letters(kW, font.Height());
    Painter lp(letters, 0, 0, kW, font.Height());
    lp.Text(x, 0, text, inks.Cell(0, 15, 0), font);
    const Ink shades[7] = {inks.Cell(0, 15, 0), inks.Cell(1, 14, 6), inks.Cell(0, 14, 0),
                           inks.Cell(0, 14, 0), inks.Cell(1, 14, 6), inks.Cell(2, 14, 6),
                           inks.Cell(0, 6, 0)};
    for (int j = 0; j < font.Height(); ++j)
        for (int i = 0; i < kW; ++i)
            if (letters.At(i, j) != kClear) p.Plot(i, y + j, shades[j]);
    // Two stars beside it.
    for (int sx : {x - 5, x + font.Measure(text) + 4}) {
        const Ink star = inks.Cell(0, 14, 0);
        p.Plot(sx, y + 3, inks.Cell(0, 15, 0));
        p.Plot(sx - 1, y + 3, star);
        p.Plot(sx + 1, y + 3, star);
        p.Plot(sx, y + 2, star);
        p.Plot(sx, y + 4, star);
    }
}

void Stage(Painter& p, InkPalette& inks) {
    const std::vector<Ink> wood = {inks.Cell(2, 6, 0), inks.Cell(1, 6, 0), inks.Cell(0, 6, 0)};
    const Ink seam = inks.Cell(1, 0, 6);
    const Ink edge = inks.Cell(1, 14, 6);
    const int top = 38;
    for (int y = top; y < kH; ++y) {
        const double depth = (y - top) / double(kH - 1 - top);  // 0 far, 1 near
        for (int x = 0; x < kW; ++x) {
            // Planks run toward the back, their seams closing in with distance.
            const double u = (x - 39.5) / (0.6 + 0.4 * depth);
            const bool onSeam = std::abs(std::fmod(u + 1000.0, 7.0)) < 1.0;
            p.Plot(x, y, onSeam ? seam : Dither(wood, 0.3 + 0.6 * depth, x, y));
        }
    }
    p.Rect(0, top, kW, 1, edge);
}

void Trophy(Painter& p, InkPalette& inks) {
    const Ink gold = inks.Cell(0, 14, 0);
    const Ink goldLight = inks.Cell(0, 15, 0);
    const Ink goldDark = inks.Cell(1, 14, 6);
    const Ink goldDeep = inks.Cell(0, 6, 0);
    const Ink base = inks.Cell(0, 8, 0);
    const double cx = 39.5;
    // Cup, handles, stem and plinth.
    p.Polygon({{cx - 5, 37}, {cx + 5, 37}, {cx + 3.5, 42}, {cx - 3.5, 42}}, gold);
    p.Polygon({{cx + 1.5, 37}, {cx + 5, 37}, {cx + 3.5, 42}, {cx + 1.0, 42}}, goldDark);
    p.Line(static_cast<int>(cx) - 3, 38, static_cast<int>(cx) - 3, 40, goldLight);
    p.Plot(static_cast<int>(cx) - 6, 38, gold);
    p.Plot(static_cast<int>(cx) - 6, 39, gold);
    p.Plot(static_cast<int>(cx) - 5, 40, gold);
    p.Plot(static_cast<int>(cx) + 6, 38, goldDark);
    p.Plot(static_cast<int>(cx) + 6, 39, goldDark);
    p.Plot(static_cast<int>(cx) + 5, 40, goldDark);
    p.Rect(static_cast<int>(cx) - 1, 42, 2, 2, goldDeep);
    p.Rect(static_cast<int>(cx) - 3, 44, 6, 1, gold);
    p.Rect(static_cast<int>(cx) - 4, 45, 8, 2, base);
}

void Cassettes(Painter& p, InkPalette& inks) {
    const Ink shell = inks.Cell(0, 8, 0);
    const Ink shellDark = inks.Cell(1, 0, 7);
    const Ink label = inks.Cell(0, 15, 0);
    const Ink labelColours[3] = {inks.Cell(0, 12, 0), inks.Cell(0, 11, 0), inks.Cell(0, 10, 0)};
    // Two stacks of tapes lying flat, the spines toward the audience.
    for (int side = 0; side < 2; ++side) {
        const int x0 = side == 0 ? 24 : 47;
        for (int k = 0; k < 4; ++k) {
            const int y = 45 - 2 * k;
            const int x = x0 + (k % 2 == 0 ? 0 : 1) - (k == 3 ? 1 : 0);
            p.Rect(x, y, 9, 2, shell);
            p.Rect(x, y + 1, 9, 1, shellDark);
            p.Rect(x + 2, y, 5, 1, label);
            p.Plot(x + 3, y, labelColours[(k + side) % 3]);
            p.Plot(x + 4, y, labelColours[(k + side) % 3]);
        }
    }
}

}  // namespace

void DrawScoreBackground(Canvas& sheet, InkPalette& inks) {
    Painter p(sheet, 240, 110, kW, kH);
    const std::vector<Ink> backdrop = {inks.Cell(0, 0, 0), inks.Cell(1, 0, 5)};
    p.Each([&](int x, int y) { return Dither(backdrop, (y - 20) / 36.0, x, y); });
    Stage(p, inks);
    Curtains(p, inks);
    Valance(p, inks);
    Title(p, inks);
    Cassettes(p, inks);
    Trophy(p, inks);
}

}  // namespace kh::art
