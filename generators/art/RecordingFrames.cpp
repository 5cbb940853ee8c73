// The recording mini-game: a cassette in the recorder, its reels turning. Frame 0 stands while
// the player waits for the start mark; frames 1, 2, 3, 0 then follow one a tick. The hubs
// have three spokes and turn 30 degrees a frame, so four frames make a seamless loop.
#include <cmath>

#include "generators/art/Pictures.h"
#include "generators/art/PixelFont.h"

namespace kh::art {

namespace {

constexpr int kW = 30;
constexpr int kH = 20;
constexpr double kPi = 3.14159265358979;

struct Reel {
    double cx, cy, pack;  // centre and the radius of the tape wound on it
};

void Frame(Painter& p, InkPalette& inks, int n) {
    const Ink body = inks.Cell(0, 8, 0);
    const Ink bodyDark = inks.Cell(2, 8, 0);
    const Ink bodyLight = inks.Cell(2, 7, 0);
    const Ink window = inks.Cell(1, 0, 7);
    const Ink tape = inks.Nearest(17, 8, 0);
    const Ink tapeLight = inks.Nearest(26, 13, 0);
    const Ink hub = inks.Cell(0, 15, 0);
    const Ink hubShade = inks.Cell(0, 7, 0);
    const Ink label = inks.Cell(0, 15, 0);
    const Ink stripe = inks.Cell(0, 12, 0);
    const Ink stripe2 = inks.Cell(0, 14, 0);
    const Ink red = inks.Cell(0, 12, 0);
    const Ink black = inks.Cell(0, 0, 0);

    p.Fill(black);
    // Cassette shell with bevelled edges.
    p.Rect(0, 0, kW, kH, body);
    p.Rect(0, 0, kW, 1, bodyLight);
    p.Rect(0, kH - 1, kW, 1, bodyDark);
    p.Rect(kW - 1, 0, 1, kH, bodyDark);
    p.Plot(0, 0, black);
    p.Plot(kW - 1, 0, black);
    p.Plot(0, kH - 1, black);
    p.Plot(kW - 1, kH - 1, black);

    // Label with the recorder's red dot and the word REC.
    p.Rect(2, 1, kW - 4, 6, label);
    p.Rect(2, 6, kW - 4, 1, stripe);
    p.Rect(16, 6, 6, 1, stripe2);
    p.Rect(3, 2, 4, 3, red);
    p.Rect(4, 1, 2, 5, red);
    p.Text(8, 1, "REC", red, SmallFont());
    // Tick marks for the tape counter on the right of the label.
    for (int x = 20; x < 27; x += 2) p.Plot(x, 4, bodyDark);
    p.Rect(20, 2, 7, 1, bodyDark);

    // Window onto the reels.
    p.Rect(2, 7, kW - 4, 12, window);
    p.Rect(2, 7, kW - 4, 1, bodyDark);

    const Reel reels[2] = {{8.5, 13.0, 5.3}, {21.5, 13.0, 4.2}};
    // The tape leaves the full reel at the bottom and runs to the other.
    p.Rect(8, 18, 14, 1, tape);
    for (const Reel& r : reels) {
        p.Disc(r.cx, r.cy, r.pack, tape);
        // A sheen on the wound tape that stays where the light is.
        p.Each([&](int x, int y) {
            const double dx = x + 0.5 - r.cx, dy = y + 0.5 - r.cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > r.pack || d < r.pack - 1.2) return -1;
            return dx < -1 && dy < -1 ? static_cast<int>(tapeLight) : -1;
        });
    }
    const double turn = n * 30.0 * kPi / 180.0;
    for (const Reel& r : reels) {
        p.Each([&](int x, int y) {
            const double dx = x + 0.5 - r.cx, dy = y + 0.5 - r.cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > 3.4) return -1;
            if (d < 1.0) return static_cast<int>(black);
            if (d > 2.7) return static_cast<int>(hubShade);
            // The hub's three teeth, which the eye follows round.
            double a = std::atan2(dy, dx) - turn;
            a = std::fmod(a + 20 * kPi, 2 * kPi / 3);
            return a < 0.7 ? static_cast<int>(black) : static_cast<int>(hub);
        });
    }
    // Screw holes in the corners of the shell.
    p.Plot(1, 18, bodyDark);
    p.Plot(kW - 2, 18, bodyDark);
}

}  // namespace

void DrawRecordingFrames(Canvas& sheet, InkPalette& inks) {
    for (int n = 0; n < 4; ++n) {
        Painter p(sheet, 160 + kW * (n % 2), 110 + kH * (n / 2), kW, kH);
        Frame(p, inks, n);
    }
}

}  // namespace kh::art
