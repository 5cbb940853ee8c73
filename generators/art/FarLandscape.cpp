// The far layer of the intro landscape: a sick red glow over a distant city of towers and
// chimneys, under a pale moon. It repeats every 81 columns: the window shows 80 of them and,
// after start column 80, jumps back to 0, which then is exactly one column further on.
#include <cmath>

#include "generators/art/Pictures.h"

namespace kh::art {

namespace {

constexpr int kPeriod = 81;
constexpr int kH = 40;

// Height of the far skyline at column x (period kPeriod), in rows from the bottom.
int Skyline(int x) {
    static constexpr int kBlocks[] = {9, 14, 11, 7, 18, 12, 8, 10, 15, 6, 12, 9};
    constexpr int kCount = sizeof kBlocks / sizeof kBlocks[0];
    // Blocks of unequal width that add up to the period.
    static constexpr int kWidths[kCount] = {6, 8, 5, 7, 4, 9, 6, 7, 5, 8, 9, 7};
    int start = 0;
    for (int i = 0; i < kCount; ++i) {
        if (x < start + kWidths[i]) return kBlocks[i];
        start += kWidths[i];
    }
    return kBlocks[kCount - 1];
}

}  // namespace

void DrawFarLandscape(Canvas& sheet, InkPalette& inks) {
    Canvas strip(kPeriod, kH);
    Painter p(strip, 0, 0, kPeriod, kH, kPeriod);

    const std::vector<Ink> sky = {inks.Cell(0, 0, 0), inks.Cell(1, 0, 1), inks.Cell(1, 0, 5),
                                  inks.Cell(2, 0, 5), inks.Cell(2, 0, 4), inks.Cell(1, 4, 0),
                                  inks.Cell(1, 4, 6)};
    p.Each([&](int x, int y) { return Dither(sky, std::pow(y / 33.0, 1.6), x, y); });
    const Ink star = inks.Cell(1, 8, 0);
    for (int i = 0; i < 14; ++i)
        p.Plot(static_cast<int>(Noise(i, 21) * kPeriod), static_cast<int>(Noise(i, 22) * 12), star);

    // A pale, pocked moon.
    const Ink moon = inks.Cell(1, 7, 0);
    const Ink moonLight = inks.Cell(0, 7, 0);
    const Ink crater = inks.Cell(2, 8, 0);
    p.Disc(45.5, 8.5, 5.2, moon);
    p.Disc(44.5, 7.5, 3.8, moonLight);
    p.Disc(43.5, 9.5, 1.2, crater);
    p.Plot(47, 6, crater);
    p.Plot(46, 11, crater);

    // Thin smoke drifting off the chimney tops with the wind, thinning as it goes.
    const Ink smoke = inks.Cell(2, 8, 5);
    const Ink smokeThin = inks.Cell(1, 0, 7);
    for (int c : {14, 60}) {
        for (int k = 0; k < 12; ++k) {
            const double cx = c + 1.0 + k * 1.6;
            const double cy = 16.0 - k * 0.55 - 0.1 * k * k / 4.0;
            const double r = 0.9 + k * 0.16;
            const double density = 0.95 - k * 0.07;
            p.Each([&](int x, int y) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy > r * r || Noise(x, y, 40 + k) > density) return -1;
                return static_cast<int>(k < 5 ? smoke : smokeThin);
            });
        }
    }

    // The city: black blocks with a few lit windows, two chimneys, masts with lights.
    const Ink city = inks.Cell(0, 0, 0);
    const Ink rim = inks.Cell(1, 0, 4);
    const Ink lit = inks.Cell(3, 14, 0);
    const Ink litRed = inks.Cell(3, 12, 0);
    for (int x = 0; x < kPeriod; ++x) {
        const int top = kH - Skyline(x);
        for (int y = top; y < kH; ++y) p.Plot(x, y, city);
        p.Plot(x, top, rim);
        for (int y = top + 2; y < kH - 1; y += 2)
            if (x % 2 == 0 && Noise(x, y, 31) < 0.18)
                p.Plot(x, y, Noise(x, y, 32) < 0.25 ? litRed : lit);
    }
    for (int c : {14, 60}) {
        p.Rect(c, 17, 2, kH - 17, city);
        p.Plot(c, 18, litRed);
    }
    for (int m : {38, 74}) {
        const int top = kH - Skyline(m);
        p.Line(m, top - 5, m, top - 1, city);
        p.Plot(m, top - 6, inks.Cell(0, 12, 0));
    }

    RepeatStrip(strip, sheet, 0, 120, 160);
}

}  // namespace kh::art
