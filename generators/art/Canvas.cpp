/*
 * Rasterises shapes, lines and bitmap text into canvases of palette inks. Each curved or polygonal
 * shape hands a bounding box and an inside test to Cover, which samples pixel centres. Those
 * shapes, like lines, rectangles and text, end in Plot, the one place that wraps, clips and shifts
 * to sheet coordinates. Canvas::Set does no bounds check, so new Painter drawing must go through
 * Plot as well. RepeatStrip writes to the sheet directly, and its caller must keep the target area
 * inside it.
 */
#include "generators/art/Canvas.h"

#include <algorithm>
#include <cmath>

#include "generators/art/PixelFont.h"

namespace kh::art {

Painter::Painter(Canvas& canvas, int x, int y, int width, int height, int wrap)
    : canvas_(canvas), x0_(x), y0_(y), w_(width), h_(height), wrap_(wrap) {}

void Painter::Plot(int x, int y, Ink ink) {
    // The second modulo handles negative x, whose remainder is negative in C++: with wrap 81, x =
    // -1 gives -1, then 80.
    if (wrap_ > 0) x = ((x % wrap_) + wrap_) % wrap_;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    canvas_.Set(x0_ + x, y0_ + y, ink);
}

Ink Painter::At(int x, int y) const {
    if (wrap_ > 0) x = ((x % wrap_) + wrap_) % wrap_;
    // Unlike Plot, a read outside the rectangle returns the nearest edge pixel.
    x = std::clamp(x, 0, w_ - 1);
    y = std::clamp(y, 0, h_ - 1);
    return canvas_.At(x0_ + x, y0_ + y);
}

void Painter::Rect(int x, int y, int width, int height, Ink ink) {
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i) Plot(i, j, ink);
}

void Painter::Each(const std::function<int(int, int)>& ink) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const int v = ink(x, y);
            if (v >= 0) Plot(x, y, static_cast<Ink>(v));
        }
}

void Painter::Cover(double left, double top, double right, double bottom,
                    const std::function<bool(double, double)>& inside, Ink ink) {
    const int x0 = static_cast<int>(std::floor(left));
    const int x1 = static_cast<int>(std::ceil(right));
    // Rows never wrap, so they can be cut here. Columns stay uncut because a shape crossing the
    // seam must reach Plot with x outside the strip to be wrapped.
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(h_, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (inside(x + 0.5, y + 0.5)) Plot(x, y, ink);
}

void Painter::Ellipse(double cx, double cy, double rx, double ry, Ink ink) {
    Cover(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [&](double x, double y) {
            const double dx = (x - cx) / rx;
            const double dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
        },
        ink);
}

void Painter::Capsule(Point a, Point b, double radius, Ink ink) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    Cover(
        std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
        std::max(a.y, b.y) + radius,
        [&](double x, double y) {
            // t is the place along the axis nearest the pixel, 0 at a and 1 at b; clamping it
            // rounds the ends. When a equals b it stays 0 and the capsule is a disc.
            double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = x - (a.x + t * dx);
            const double ey = y - (a.y + t * dy);
            return ex * ex + ey * ey <= radius * radius;
        },
        ink);
}

void Painter::Polygon(const std::vector<Point>& corners, Ink ink) {
    if (corners.size() < 3) return;
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    Cover(
        left, top, right, bottom,
        [&](double x, double y) {
            bool in = false;
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const Point& p = corners[i];
                const Point& q = corners[j];
                // Even-odd rule: each edge crossed to the right of the point flips the result. The
                // uneven comparison counts a shared corner once and skips horizontal edges, so the
                // division never has a zero divisor.
                if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x)
                    in = !in;
            }
            return in;
        },
        ink);
}

void Painter::Line(int x0, int y0, int x1, int y1, Ink ink) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // Integer error stepping, both ends included. From (0,0) to (2,1) err starts at 1 and the
    // pixels are (0,0), (1,1), (2,1).
    int err = dx + dy;
    for (;;) {
        Plot(x0, y0, ink);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

int Painter::Text(int x, int y, std::string_view text, Ink ink, const PixelFont& font) {
    const int start = x;
    for (char c : text) {
        const PixelFont::Glyph& g = font.Find(c);
        for (std::size_t row = 0; row < g.rows.size(); ++row)
            for (std::size_t col = 0; col < g.rows[row].size(); ++col)
                if (g.rows[row][col] == '#')
                    Plot(x + static_cast<int>(col), y + static_cast<int>(row), ink);
        x += g.Width() + font.Spacing();
    }
    // Takes off the gap added after the last glyph; empty text therefore returns minus the
    // spacing.
    return x - start - font.Spacing();
}

void RepeatStrip(const Canvas& strip, Canvas& sheet, int x, int y, int width) {
    for (int j = 0; j < strip.Height(); ++j)
        for (int i = 0; i < width; ++i) sheet.Set(x + i, y + j, strip.At(i % strip.Width(), j));
}

std::uint32_t Hash(int a, int b, int c) {
    std::uint32_t h = 2166136261u;
    for (int v : {a, b, c}) {
        h ^= static_cast<std::uint32_t>(v);
        h *= 16777619u;
        h ^= h >> 15;
        h *= 0x2c1b3c6du;
        h ^= h >> 12;
    }
    return h;
}

double Noise(int a, int b, int c) {
    // The upper 24 bits over 2^24 stay below 1, so Noise * n cut to int gives 0..n-1.
    return (Hash(a, b, c) >> 8) / 16777216.0;
}

}  // namespace kh::art
