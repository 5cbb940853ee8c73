// The title: a little television, first shown finished, then switched on from dark:
// the tube warms up, static, test bars, the blue screen, and the title typed in.
#include <algorithm>
#include <string_view>

#include "generators/art/Pictures.h"
#include "generators/art/PixelFont.h"

namespace kh::art {

namespace {

constexpr int kTile = 30;
constexpr int kFrames = 20;
// The picture tube inside the set, in tile coordinates.
constexpr int kScreenX = 2;
constexpr int kScreenY = 5;
constexpr int kScreenW = 26;
constexpr int kScreenH = 20;

bool ScreenCorner(int x, int y) {
    const bool left = x == 0, right = x == kScreenW - 1, top = y == 0, bottom = y == kScreenH - 1;
    return (left || right) && (top || bottom);
}

void DrawSet(Painter& p, InkPalette& inks, bool powered) {
    const Ink wood = inks.Cell(0, 6, 0);
    const Ink woodLight = inks.Nearest(52, 30, 6);
    const Ink woodDark = inks.Cell(1, 6, 0);
    const Ink grain = inks.Cell(2, 6, 0);
    const Ink bezel = inks.Cell(0, 8, 0);
    const Ink bezelDark = inks.Cell(2, 8, 0);
    const Ink metal = inks.Cell(0, 7, 0);
    const Ink metalLight = inks.Cell(0, 15, 0);
    const Ink black = inks.Cell(0, 0, 0);

    // Rabbit ears.
    p.Line(14, 3, 9, 0, metal);
    p.Line(15, 3, 21, 0, metal);
    p.Plot(9, 0, metalLight);
    p.Plot(21, 0, metalLight);
    p.Rect(13, 2, 4, 2, bezel);

    // Cabinet with rounded corners, lit from above.
    p.Rect(0, 3, kTile, 25, wood);
    p.Rect(1, 3, kTile - 2, 1, woodLight);
    for (int x = 2; x < kTile - 2; x += 5) p.Plot(x + (x / 5) % 2, 26, grain);
    p.Rect(0, 27, kTile, 1, woodDark);
    p.Plot(0, 3, black);
    p.Plot(kTile - 1, 3, black);
    p.Plot(0, 27, black);
    p.Plot(kTile - 1, 27, black);

    // Bezel around the tube.
    p.Rect(1, 4, kTile - 2, 22, bezel);
    p.Rect(1, 25, kTile - 2, 1, bezelDark);

    // Knobs and the power light on the cabinet front.
    p.Plot(3, 26, powered ? inks.Cell(0, 12, 0) : inks.Cell(0, 4, 0));
    p.Plot(6, 26, black);
    p.Plot(7, 26, black);
    p.Plot(8, 26, black);
    for (int x : {21, 24, 27}) {
        p.Plot(x, 26, metalLight);
        p.Plot(x - 1, 26, metal);
    }

    // Feet.
    p.Rect(3, 28, 3, 2, bezel);
    p.Rect(24, 28, 3, 2, bezel);
}

// Fills the tube with `colour(x, y)` in tube coordinates and rounds its corners.
template <typename F>
void Tube(Painter& p, InkPalette& inks, F colour) {
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
            p.Plot(kScreenX + x, kScreenY + y,
                   ScreenCorner(x, y) ? inks.Cell(0, 8, 0) : colour(x, y));
}

Ink DarkGlass(InkPalette& inks, int x, int y, int glow) {
    // A dead tube with the room's window reflected in it.
    const int streak = x + y;
    if (streak >= 8 && streak <= 10 && y < 12) return inks.Nearest(21 + glow, 21 + glow, 24 + glow);
    if (streak == 12 && y < 14) return inks.Nearest(16 + glow, 16 + glow, 18 + glow);
    return inks.Nearest(8 + glow, 8 + glow, 10 + glow);
}

Ink Static(InkPalette& inks, int x, int y, int frame) {
    const int level = static_cast<int>(Noise(x, y, frame) * 5.0);
    static constexpr int kLevels[5] = {0, 12, 24, 43, 63};
    const int v = kLevels[level];
    return inks.Nearest(v, v, v);
}

void Lettering(Painter& p, InkPalette& inks, int typed, bool final) {
    const PixelFont& font = SmallFont();
    constexpr std::string_view kLines[3] = {"KASETTI", "HUMA", "2.0"};
    const Ink white = inks.Cell(0, 15, 0);
    const Ink yellow = inks.Cell(0, 14, 0);
    const Ink cyan = inks.Cell(0, 11, 0);
    const Ink shadow = inks.Cell(0, 0, 0);
    int left = typed;
    for (int line = 0; line < 3 && left > 0; ++line) {
        const std::string_view text = kLines[line].substr(
            0, std::min<std::size_t>(kLines[line].size(), static_cast<std::size_t>(left)));
        left -= static_cast<int>(kLines[line].size());
        const int x = kScreenX + (kScreenW - font.Measure(kLines[line]) + 1) / 2;
        const int y = kScreenY + 2 + 6 * line;
        const Ink ink = !final ? white : line == 0 ? white : line == 1 ? yellow : cyan;
        p.Text(x + 1, y + 1, text, shadow, font);
        p.Text(x, y, text, ink, font);
    }
    if (final) {
        // A glint on each side of the version number.
        const Ink spark = inks.Cell(0, 15, 0);
        const Ink sparkDim = inks.Cell(2, 15, 1);
        for (int cx : {kScreenX + 5, kScreenX + 20}) {
            const int cy = kScreenY + 16;
            p.Plot(cx, cy, spark);
            p.Plot(cx - 1, cy, sparkDim);
            p.Plot(cx + 1, cy, sparkDim);
            p.Plot(cx, cy - 1, sparkDim);
            p.Plot(cx, cy + 1, sparkDim);
        }
    }
}

void TypingCursor(Painter& p, InkPalette& inks, int typed) {
    // Stands after the last letter typed, on the line that letter is on.
    constexpr std::string_view kLines[3] = {"KASETTI", "HUMA", "2.0"};
    const PixelFont& font = SmallFont();
    int line = 0;
    while (line < 2 && typed >= static_cast<int>(kLines[line].size())) {
        typed -= static_cast<int>(kLines[line].size());
        ++line;
    }
    const int x0 = kScreenX + (kScreenW - font.Measure(kLines[line]) + 1) / 2;
    const int x = typed == 0 ? x0 : x0 + font.Measure(kLines[line].substr(0, typed)) + 1;
    p.Rect(x, kScreenY + 2 + 6 * line + 4, 2, 1, inks.Cell(0, 15, 0));
}

void DrawFrame(Painter& p, InkPalette& inks, int frame) {
    DrawSet(p, inks, frame >= 1);
    const Ink blue = inks.Cell(0, 1, 0);
    const int cy = kScreenH / 2;
    switch (frame) {
        case 0:
            Tube(p, inks, [&](int x, int y) { return DarkGlass(inks, x, y, 0); });
            break;
        case 1:
            Tube(p, inks, [&](int x, int y) { return DarkGlass(inks, x, y, 2); });
            break;
        case 2:  // the tube warms: a spark in the middle
            Tube(p, inks, [&](int x, int y) {
                const int d = std::abs(x - kScreenW / 2) + std::abs(y - cy);
                if (d == 0) return inks.Cell(0, 15, 0);
                if (d == 1) return inks.Cell(2, 15, 0);
                return DarkGlass(inks, x, y, 3);
            });
            break;
        case 3:  // a bright line across
            Tube(p, inks, [&](int x, int y) {
                const int edge = std::abs(x - kScreenW / 2);
                if (y == cy && edge < 12) return inks.Cell(0, 15, 0);
                if (std::abs(y - cy) == 1 && edge < 10) return inks.Cell(2, 0, 7);
                return DarkGlass(inks, x, y, 3);
            });
            break;
        case 4:  // the line opens into a band of snow
            Tube(p, inks, [&](int x, int y) {
                if (std::abs(y - cy) <= 3) return Static(inks, x, y, frame);
                if (std::abs(y - cy) == 4) return inks.Cell(2, 0, 7);
                return DarkGlass(inks, x, y, 3);
            });
            break;
        case 5:
        case 6:
        case 7: {  // snow, with the picture rolling through it
            const int roll = (frame - 5) * 7;
            Tube(p, inks, [&](int x, int y) {
                const int band = (y - roll + kScreenH) % kScreenH;
                if (frame > 5 && band < 3) return inks.Cell(2, 8, 0);
                return Static(inks, x, y, frame);
            });
            break;
        }
        case 8:
        case 9: {  // test bars, the second time with the sync still slipping
            static constexpr int kBars[7] = {15, 14, 11, 10, 13, 12, 9};
            static constexpr int kLow[7] = {9, 0, 13, 0, 11, 0, 15};
            Tube(p, inks, [&](int x, int y) {
                const int sy = frame == 9 ? (y + 3) % kScreenH : y;
                const int bar = std::min(6, x * 7 / kScreenW);
                if (frame == 9 && (sy == 0 || sy == 1)) return inks.Cell(2, 8, 0);
                if (sy < 15) return inks.Cell(0, kBars[bar], 0);
                if (sy < 17) return inks.Cell(0, kLow[bar], 0);
                return x < 6    ? inks.Cell(0, 1, 0)
                       : x < 12 ? inks.Cell(0, 15, 0)
                                : inks.Cell(0, 0, 0);
            });
            break;
        }
        default: {  // the blue screen, and the title typed in
            // The tube's glass darkens toward its rim.
            const Ink rim = inks.Cell(1, 1, 0);
            Tube(p, inks, [&](int x, int y) {
                const bool edge = x == 0 || y == 0 || x == kScreenW - 1 || y == kScreenH - 1;
                return edge ? rim : blue;
            });
            static constexpr int kTyped[10] = {0, 1, 3, 5, 7, 9, 11, 12, 14, 14};
            const int typed = kTyped[frame - 10];
            Lettering(p, inks, typed, frame == kFrames - 1);
            if (frame < 18 && frame % 2 == 0) TypingCursor(p, inks, typed);
            break;
        }
    }
}

}  // namespace

void DrawTitleAnimation(Canvas& sheet, InkPalette& inks) {
    for (int frame = 0; frame < kFrames; ++frame) {
        Painter p(sheet, kTile * (frame % 10), kTile * (frame / 10), kTile, kTile);
        p.Fill(inks.Cell(0, 0, 0));
        DrawFrame(p, inks, frame);
    }
}

}  // namespace kh::art
