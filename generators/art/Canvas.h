#pragma once
// Indexed pixel buffers and the drawing every picture is made of. A Painter draws into one
// rectangle of a canvas in that rectangle's own coordinates and never outside it, so each
// region of the sheet holds only its own picture.
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "generators/art/InkPalette.h"

namespace kh::art {

class Canvas {
  public:
    Canvas(int width, int height) : w_(width), h_(height), px_(width * height, kClear) {}
    int Width() const { return w_; }
    int Height() const { return h_; }
    Ink At(int x, int y) const { return px_[y * w_ + x]; }
    void Set(int x, int y, Ink ink) { px_[y * w_ + x] = ink; }
    const std::vector<Ink>& Pixels() const { return px_; }

  private:
    int w_;
    int h_;
    std::vector<Ink> px_;
};

struct Point {
    double x;
    double y;
};

class PixelFont;

class Painter {
  public:
    // `wrap` > 0 makes x wrap around modulo `wrap` (at most `width`): for strips that repeat.
    Painter(Canvas& canvas, int x, int y, int width, int height, int wrap = 0);

    int Width() const { return w_; }
    int Height() const { return h_; }

    void Plot(int x, int y, Ink ink);
    Ink At(int x, int y) const;
    void Fill(Ink ink) { Rect(0, 0, w_, h_, ink); }
    void Rect(int x, int y, int width, int height, Ink ink);
    // Calls `ink(x, y)` for every pixel; a negative result leaves the pixel as it is.
    void Each(const std::function<int(int, int)>& ink);
    // Shapes cover the pixels whose centres lie inside them.
    void Ellipse(double cx, double cy, double rx, double ry, Ink ink);
    void Disc(double cx, double cy, double r, Ink ink) { Ellipse(cx, cy, r, r, ink); }
    void Capsule(Point a, Point b, double radius, Ink ink);
    void Polygon(const std::vector<Point>& corners, Ink ink);
    void Line(int x0, int y0, int x1, int y1, Ink ink);
    // Returns the width drawn.
    int Text(int x, int y, std::string_view text, Ink ink, const PixelFont& font);

  private:
    void Cover(double left, double top, double right, double bottom,
               const std::function<bool(double, double)>& inside, Ink ink);
    Canvas& canvas_;
    int x0_;
    int y0_;
    int w_;
    int h_;
    int wrap_;
};

// Copies `strip`, repeated across, into columns x..x + width - 1, rows y.. of `sheet`.
void RepeatStrip(const Canvas& strip, Canvas& sheet, int x, int y, int width);

// A fixed hash, for texture that looks random but is the same on every run.
std::uint32_t Hash(int a, int b, int c = 0);
// Hash as a fraction 0 <= f < 1.
double Noise(int a, int b, int c = 0);

}  // namespace kh::art
