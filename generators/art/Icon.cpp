// The desktop icon: a VHS cassette seen from the front, its label striped in the title's
// colours and the tape showing through the window between the reels. Drawn in fractions of
// the canvas, so each size is drawn afresh rather than scaled.
#include "generators/art/Pictures.h"

namespace kh::art {

void DrawIcon(Canvas& icon, InkPalette& inks) {
    Painter p(icon, 0, 0, icon.Width(), icon.Height());
    const double s = icon.Width();
    auto box = [&](double left, double top, double right, double bottom, double round, Ink ink) {
        // A rounded rectangle as a fat capsule over a filled core.
        const double r = round * s;
        p.Capsule({left * s + r, top * s + r}, {right * s - r, top * s + r}, r, ink);
        p.Capsule({left * s + r, bottom * s - r}, {right * s - r, bottom * s - r}, r, ink);
        p.Polygon({{left * s, top * s + r},
                   {right * s, top * s + r},
                   {right * s, bottom * s - r},
                   {left * s, bottom * s - r}},
                  ink);
        p.Polygon({{left * s + r, top * s},
                   {right * s - r, top * s},
                   {right * s - r, bottom * s},
                   {left * s + r, bottom * s}},
                  ink);
    };
    const Ink shell = inks.Cell(0, 8, 0);
    const Ink shellDark = inks.Cell(0, 0, 0);
    const Ink label = inks.Cell(0, 15, 0);
    const Ink stripeRed = inks.Cell(0, 12, 0);
    const Ink stripeYellow = inks.Cell(0, 14, 0);
    const Ink window = inks.Cell(2, 8, 0);
    const Ink tape = inks.Cell(0, 6, 0);
    const Ink reel = inks.Cell(0, 7, 0);
    const Ink hub = inks.Cell(0, 15, 0);

    box(0.03, 0.19, 0.97, 0.81, 0.06, shellDark);
    box(0.05, 0.21, 0.95, 0.79, 0.05, shell);
    // The label across the top, with two stripes.
    box(0.12, 0.26, 0.88, 0.47, 0.02, label);
    p.Polygon(
        {{0.12 * s, 0.36 * s}, {0.88 * s, 0.36 * s}, {0.88 * s, 0.40 * s}, {0.12 * s, 0.40 * s}},
        stripeRed);
    p.Polygon(
        {{0.12 * s, 0.40 * s}, {0.88 * s, 0.40 * s}, {0.88 * s, 0.43 * s}, {0.12 * s, 0.43 * s}},
        stripeYellow);
    // The window, most of the tape still on the left reel.
    box(0.22, 0.52, 0.78, 0.72, 0.03, window);
    p.Disc(0.36 * s, 0.62 * s, 0.13 * s, tape);
    p.Disc(0.64 * s, 0.62 * s, 0.075 * s, tape);
    for (const double cx : {0.36, 0.64}) {
        p.Disc(cx * s, 0.62 * s, 0.055 * s, reel);
        p.Disc(cx * s, 0.62 * s, 0.025 * s, hub);
    }
    // The screws in the corners.
    for (const double cx : {0.09, 0.91})
        for (const double cy : {0.25, 0.75}) p.Disc(cx * s, cy * s, 0.018 * s, shellDark);
}

}  // namespace kh::art
