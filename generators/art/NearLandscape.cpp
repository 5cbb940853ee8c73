// The near layer of the intro landscape: a street of the dark future. A burnt-out house, a
// street lamp, the video shop (the one trade still legal), fans warming themselves at a
// burning barrel, the Donalds sign with drafting banned below it, a wreck and a fence.
// Pixel 0 lets the far layer show. It repeats every 241 columns: the window shows 80 of
// them and, after start column 240, jumps back to 0, which then is exactly one column on.
#include <cmath>

#include "generators/art/Pictures.h"
#include "generators/art/PixelFont.h"

namespace kh::art {

namespace {

constexpr int kPeriod = 241;
constexpr int kH = 40;
constexpr int kKerb = 31;  // first row of the pavement

void Street(Painter& p, InkPalette& inks) {
    const Ink kerb = inks.Cell(0, 7, 0);
    const Ink pavement = inks.Cell(1, 8, 0);
    const Ink kerbSide = inks.Cell(2, 8, 0);
    const Ink asphalt = inks.Cell(1, 0, 7);
    const Ink speck = inks.Cell(0, 8, 0);
    const Ink line = inks.Cell(1, 14, 6);
    const Ink crack = inks.Cell(0, 0, 0);
    for (int x = 0; x < kPeriod; ++x) {
        p.Plot(x, kKerb, kerb);
        p.Plot(x, kKerb + 1, x % 8 == 0 ? kerbSide : pavement);
        p.Plot(x, kKerb + 2, kerbSide);
        for (int y = kKerb + 3; y < kH; ++y) p.Plot(x, y, Noise(x, y, 50) < 0.08 ? speck : asphalt);
        if (x % 14 < 7) p.Plot(x, 37, line);
    }
    // Cracks in the road.
    for (int c : {20, 95, 170, 215}) {
        p.Line(c, 34, c + 3, 36, crack);
        p.Line(c + 3, 36, c + 2, 39, crack);
    }
}

void BurntHouse(Painter& p, InkPalette& inks, int x0) {
    const std::vector<Ink> brick = {inks.Cell(2, 0, 6), inks.Cell(1, 8, 6), inks.Cell(2, 8, 6)};
    const Ink mortar = inks.Cell(1, 0, 6);
    const Ink hole = inks.Cell(0, 0, 0);
    const Ink fire = inks.Cell(0, 12, 0);
    const Ink fireHot = inks.Cell(0, 14, 0);
    const int w = 40;
    for (int x = 0; x < w; ++x) {
        // A broken top edge, higher at the gable end.
        const int top = 6 + static_cast<int>(x / 4.0) % 3 + (x > 22 ? (x - 22) / 2 : 0) +
                        static_cast<int>(Noise(x, 0, 51) * 3);
        for (int y = top; y < kKerb; ++y) {
            const bool seam = y % 3 == 0 || (x + (y / 3) * 3) % 6 == 0;
            p.Plot(x0 + x, y,
                   seam ? mortar : Dither(brick, 0.3 + 0.4 * Noise(x / 3, y / 3, 52), x, y));
        }
    }
    // Windows: dark, one still burning, two blown right through.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int wx = x0 + 4 + col * 11;
            const int wy = 11 + row * 7;
            if (wy < 6 + (col * 11 > 22 ? (col * 11 - 18) / 2 : 0) + 3) continue;
            const bool through = (row == 0 && col == 1) || (row == 1 && col == 2);
            p.Rect(wx, wy, 5, 5, through ? kClear : hole);
            if (row == 2 && col == 0) {
                p.Rect(wx + 1, wy + 2, 3, 3, fire);
                p.Plot(wx + 2, wy + 3, fireHot);
                p.Plot(wx + 2, wy + 1, fire);
            }
        }
    // The door, boarded up.
    const Ink board = inks.Cell(1, 6, 0);
    p.Rect(x0 + 16, 23, 6, 8, hole);
    for (int y : {24, 27, 29}) p.Line(x0 + 15, y, x0 + 22, y + (y % 2 ? 1 : -1), board);
}

void StreetLamp(Painter& p, InkPalette& inks, int x) {
    const Ink pole = inks.Cell(0, 8, 0);
    const Ink poleDark = inks.Cell(1, 0, 7);
    const Ink bulb = inks.Cell(0, 14, 0);
    const Ink glow = inks.Cell(3, 14, 0);
    const Ink lightOnStreet = inks.Cell(0, 15, 0);
    // Light falling from the lamp, thinning out: the far layer shows between its pixels.
    for (int y = 11; y < kKerb; ++y) {
        const double half = 1.0 + (y - 11) * 0.45;
        for (int i = static_cast<int>(-half); i <= static_cast<int>(half); ++i)
            if ((i + y) % 2 == 0 && Noise(i, y, 53) < 1.0 - (y - 11) / 30.0)
                p.Plot(x + 4 + i, y, glow);
    }
    for (int i = -6; i <= 6; i += 2) p.Plot(x + 4 + i, kKerb, lightOnStreet);
    p.Rect(x, 8, 1, kKerb - 8, pole);
    p.Rect(x + 1, 9, 1, kKerb - 9, poleDark);
    p.Line(x, 8, x + 4, 8, pole);
    p.Rect(x + 3, 9, 3, 1, pole);
    p.Rect(x + 3, 10, 3, 1, bulb);
    p.Rect(x - 1, kKerb - 1, 4, 1, pole);
}

void VideoShop(Painter& p, InkPalette& inks, int x0) {
    const int w = 47;
    const Ink wall = inks.Cell(1, 8, 1);
    const Ink wallDark = inks.Cell(2, 0, 1);
    const Ink roof = inks.Cell(0, 8, 0);
    const Ink neon = inks.Cell(0, 13, 0);
    const Ink neonGlow = inks.Cell(2, 5, 0);
    const Ink window = inks.Cell(2, 11, 1);
    const Ink windowDark = inks.Cell(2, 1, 0);
    const Ink frame = inks.Cell(0, 7, 0);
    const Ink black = inks.Cell(0, 0, 0);
    p.Rect(x0, 8, w, kKerb - 8, wall);
    for (int y = 10; y < kKerb; y += 4) p.Rect(x0, y, w, 1, wallDark);
    p.Rect(x0 - 1, 7, w + 2, 1, roof);
    // The neon sign with its halo.
    const PixelFont& font = LargeFont();
    const int tx = x0 + (w - font.Measure("VIDEO")) / 2;
    p.Rect(tx - 2, 9, font.Measure("VIDEO") + 4, 9, black);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) p.Text(tx + dx, 10 + dy, "VIDEO", neonGlow, font);
    p.Text(tx, 10, "VIDEO", neon, font);

    // Shop window full of cassettes.
    const int wx = x0 + 3, wy = 20, ww = 30, wh = 9;
    p.Rect(wx - 1, wy - 1, ww + 2, wh + 2, frame);
    p.Rect(wx, wy, ww, wh, window);
    p.Rect(wx, wy + wh - 2, ww, 2, windowDark);
    const int boxColours[5] = {12, 14, 10, 13, 9};
    for (int k = 0; k < 7; ++k) {
        const int bx = wx + 1 + k * 4;
        const int bh = 4 + (k * 3) % 3;
        p.Rect(bx, wy + wh - 2 - bh, 3, bh, inks.Cell(0, 0, 0));
        p.Rect(bx, wy + wh - 2 - bh, 3, 1, inks.Cell(0, boxColours[k % 5], 0));
        p.Plot(bx + 1, wy + wh - 2 - bh + 2, inks.Cell(0, 15, 0));
    }
    // Door with an OPEN sign.
    const int dx0 = x0 + 36;
    p.Rect(dx0 - 1, 18, 9, kKerb - 18, frame);
    p.Rect(dx0, 19, 7, kKerb - 19, windowDark);
    p.Rect(dx0, 20, 7, 7, black);
    p.Text(dx0, 21, "AUKI", inks.Cell(0, 10, 0), SmallFont());
    p.Plot(dx0 + 5, 26, inks.Cell(0, 14, 0));
}

void Fan(Painter& p, InkPalette& inks, int x, bool withCan) {
    // A figure in silhouette, long-haired, lit red from the fire on one side.
    const Ink body = inks.Cell(0, 0, 0);
    const Ink rim = inks.Cell(1, 4, 0);
    p.Disc(x + 2.5, 17.5, 2.0, body);
    p.Rect(x + 1, 17, 4, 4, body);  // hair
    p.Rect(x + 1, 20, 4, 6, body);
    p.Rect(x + 1, 26, 1, 5, body);
    p.Rect(x + 3, 26, 2, 5, body);
    p.Line(x + 5, 21, x + 7, 23, body);  // arms to the fire
    p.Line(x, 21, x - 1, 24, body);
    for (int y = 17; y < 26; ++y) p.Plot(x + 5, y, rim);
    if (withCan) {
        p.Rect(x - 2, 23, 1, 2, inks.Cell(0, 12, 0));
    }
}

void Barrel(Painter& p, InkPalette& inks, int x) {
    const Ink rust = inks.Cell(1, 6, 0);
    const Ink rustDark = inks.Cell(2, 6, 0);
    const Ink hoop = inks.Cell(0, 8, 0);
    const Ink flame = inks.Cell(0, 12, 0);
    const Ink flameHot = inks.Cell(0, 14, 0);
    const Ink flameCore = inks.Cell(0, 15, 0);
    p.Rect(x, 25, 6, 6, rust);
    p.Rect(x + 4, 25, 2, 6, rustDark);
    p.Rect(x, 26, 6, 1, hoop);
    p.Rect(x, 29, 6, 1, hoop);
    // Flames, tallest in the middle.
    static constexpr int kTongue[6] = {2, 4, 6, 5, 3, 2};
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < kTongue[i]; ++k) {
            const int y = 24 - k;
            p.Plot(x + i, y,
                   k < kTongue[i] / 3       ? flameCore
                   : k < kTongue[i] * 2 / 3 ? flameHot
                                            : flame);
        }
    p.Plot(x + 2, 16, flame);  // a spark
    p.Plot(x + 4, 14, flameHot);
}

void DonaldsSign(Painter& p, InkPalette& inks, int x0) {
    const PixelFont& font = LargeFont();
    const int w = font.Measure("DONALDS") + 6;
    const Ink board = inks.Cell(0, 4, 0);
    const Ink border = inks.Cell(0, 14, 0);
    const Ink letters = inks.Cell(0, 14, 0);
    const Ink dead = inks.Cell(2, 6, 4);
    const Ink pole = inks.Cell(0, 8, 0);
    const Ink poleDark = inks.Cell(1, 0, 7);
    const int cx = x0 + w / 2;
    p.Rect(cx - 1, 16, 2, kKerb - 16, pole);
    p.Rect(cx + 1, 16, 1, kKerb - 16, poleDark);
    p.Rect(x0, 4, w, 12, border);
    p.Rect(x0 + 1, 5, w - 2, 10, board);
    p.Text(x0 + 3, 6, "DONALDS", letters, font);
    // One letter of the neon has died.
    p.Text(x0 + 3 + 6 * 3, 6, "A", board, font);
    p.Text(x0 + 3 + 6 * 3, 6, "A", dead, font);
    // Below it the sign that bans drafting: a red ring and bar.
    const Ink white = inks.Cell(0, 15, 0);
    const Ink red = inks.Cell(0, 12, 0);
    p.Disc(cx + 0.0, 22.0, 4.6, red);
    p.Disc(cx + 0.0, 22.0, 3.3, white);
    p.Rect(cx - 2, 21, 4, 2, inks.Cell(0, 0, 0));  // a pen nib, ruled out
    p.Plot(cx + 2, 21, inks.Cell(0, 0, 0));
    p.Line(cx - 3, 19, cx + 2, 24, red);
    p.Line(cx - 2, 19, cx + 3, 24, red);
}

void Wreck(Painter& p, InkPalette& inks, int x0) {
    const Ink body = inks.Cell(1, 4, 6);
    const Ink bodyDark = inks.Cell(2, 4, 0);
    const Ink glass = inks.Cell(0, 0, 0);
    const Ink tyre = inks.Cell(0, 0, 0);
    const Ink hub = inks.Cell(0, 7, 0);
    const Ink rust = inks.Cell(1, 6, 0);
    // The car sags on a lost front wheel.
    p.Polygon({{x0 + 0.0, 27}, {x0 + 34.0, 29}, {x0 + 34.0, 33}, {x0 + 0.0, 32}}, body);
    p.Polygon({{x0 + 7.0, 27.5}, {x0 + 11.0, 22}, {x0 + 24.0, 22.5}, {x0 + 28.0, 28.5}}, body);
    p.Polygon({{x0 + 9.0, 27.5}, {x0 + 12.0, 23.5}, {x0 + 17.0, 23.5}, {x0 + 17.0, 27.8}}, glass);
    p.Polygon({{x0 + 19.0, 28}, {x0 + 19.0, 24}, {x0 + 23.5, 24}, {x0 + 26.0, 28.3}}, kClear);
    p.Line(x0, 31, x0 + 34, 32, bodyDark);
    for (int i = 0; i < 6; ++i) p.Plot(x0 + 3 + i * 5, 29 + (i % 2), rust);
    p.Disc(x0 + 7.5, 33.0, 2.6, tyre);
    p.Disc(x0 + 7.5, 33.0, 1.0, hub);
    p.Rect(x0 + 26, 33, 5, 1, tyre);  // the stub where the other wheel was
}

void Fence(Painter& p, InkPalette& inks, int x0, int w) {
    const Ink wire = inks.Cell(2, 8, 0);
    const Ink post = inks.Cell(0, 8, 0);
    for (int y = 19; y < kKerb; ++y)
        for (int x = 0; x < w; ++x)
            if ((x + y) % 4 == 0 || (x - y + 400) % 4 == 0) p.Plot(x0 + x, y, wire);
    for (int x = 0; x < w; x += 6) p.Rect(x0 + x, 18, 1, kKerb - 18, post);
    p.Rect(x0, 18, w, 1, post);
}

void Wires(Painter& p, InkPalette& inks, int a, int b) {
    // A power line sagging between two poles, drawn across the wrap if b < a.
    const Ink wire = inks.Cell(1, 0, 7);
    const int span = (b - a + kPeriod) % kPeriod;
    for (int i = 0; i <= span; ++i) {
        const double t = i / double(span);
        const int y = 3 + static_cast<int>(std::round(7.0 * 4.0 * t * (1.0 - t)));
        p.Plot(a + i, y, wire);
    }
}

void Pole(Painter& p, InkPalette& inks, int x) {
    const Ink wood = inks.Cell(2, 6, 0);
    p.Rect(x, 2, 1, kKerb - 2, wood);
    p.Rect(x - 2, 3, 5, 1, wood);
}

}  // namespace

void DrawNearLandscape(Canvas& sheet, InkPalette& inks) {
    Canvas strip(kPeriod, kH);
    Painter p(strip, 0, 0, kPeriod, kH, kPeriod);
    Street(p, inks);
    Wires(p, inks, 114, 236);
    Wires(p, inks, 236, 114);
    Pole(p, inks, 114);
    Pole(p, inks, 236);
    BurntHouse(p, inks, 4);
    StreetLamp(p, inks, 51);
    VideoShop(p, inks, 64);
    Barrel(p, inks, 123);
    Fan(p, inks, 116, true);
    Fan(p, inks, 131, false);
    DonaldsSign(p, inks, 144);
    Wreck(p, inks, 192);
    Fence(p, inks, 228, 13);
    RepeatStrip(strip, sheet, 0, 160, 320);
}

}  // namespace kh::art
