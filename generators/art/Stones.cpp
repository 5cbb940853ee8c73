// Eight stones, one of which each newcomer to the score list draws: a granite boulder, a
// ruby, a sapphire, an emerald, an amethyst cluster, a gold nugget, a rune stone and an
// agate slice. All lit from the upper left.
#include <algorithm>
#include <cmath>
#include <functional>

#include "generators/art/Pictures.h"

namespace kh::art {

namespace {

constexpr int kSize = 40;
constexpr double kPi = 3.14159265358979;

struct Vec {
    double x, y, z;
};

Vec Normalised(Vec v) {
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

const Vec kLight = Normalised({-0.55, -0.65, 0.55});

// Diffuse light with a little ambient and a highlight, 0..1.
double Lit(Vec n, double shine) {
    n = Normalised(n);
    const double diffuse = std::max(0.0, n.x * kLight.x + n.y * kLight.y + n.z * kLight.z);
    // Reflection of the light about the normal, seen from straight ahead.
    const double rz = 2 * diffuse * n.z - kLight.z;
    const double spec = std::pow(std::max(0.0, rz), 12.0) * shine;
    return std::clamp(0.12 + 0.8 * diffuse + spec, 0.0, 1.0);
}

void Shadow(Painter& p, InkPalette& inks, double cx, double rx, double cy = 35.5) {
    p.Ellipse(cx, cy, rx, 2.2, inks.Cell(1, 0, 7));
}

// A rounded lump: radius r(angle), heights from an ellipsoid.
void Lump(Painter& p, const std::vector<Ink>& ramp, double cx, double cy,
          const std::function<double(double)>& radius, double shine,
          const std::function<double(int, int)>& texture) {
    p.Each([&](int x, int y) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        const double r = radius(std::atan2(dy, dx));
        const double d = std::sqrt(dx * dx + dy * dy) / r;
        if (d > 1.0) return -1;
        const Vec n{dx / r, dy / r, std::sqrt(std::max(0.0, 1.0 - d * d)) + 0.15};
        return static_cast<int>(Dither(ramp, Lit(n, shine) + texture(x, y), x, y));
    });
}

void Granite(Painter& p, InkPalette& inks) {
    Shadow(p, inks, 20, 15);
    const auto ramp = Ramp(inks, {{8, 8, 8}, {30, 30, 30}, {50, 50, 50}, {63, 63, 63}}, 8);
    Lump(
        p, ramp, 20, 21,
        [](double a) { return 14.0 + 1.6 * std::sin(3 * a + 1) + 1.0 * std::sin(5 * a); }, 0.3,
        [](int x, int y) {
            const double n = Noise(x, y, 61);
            return n < 0.12 ? -0.3 : n > 0.93 ? 0.25 : 0.0;
        });
}

// A cut stone seen from above: a table in the middle and a ring of facets around it.
void Brilliant(Painter& p, const std::vector<Ink>& ramp, int sides, double rx, double ry,
               double table, double turn) {
    const double cx = 20, cy = 19;
    p.Each([&](int x, int y) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        const double a = std::atan2(dy, dx) - turn;
        const double seg = 2 * kPi / sides;
        const double k = std::floor((a + 10 * kPi) / seg);
        const double mid = k * seg + seg / 2 + turn;
        // Distance to the polygon's edge along the middle of this facet.
        const double along = (dx * std::cos(mid) + dy * std::sin(mid)) / std::cos(seg / 2);
        if (along > 1.0) return -1;
        Vec n;
        if (along < table) {
            n = {0, 0, 1};
        } else {
            // Facets slope away from the table; alternate ones are cut steeper.
            const double slope = (static_cast<int>(k) % 2 == 0) ? 0.8 : 1.2;
            n = {std::cos(mid) * slope, std::sin(mid) * slope, 1.0};
        }
        double light = Lit(n, 1.0);
        if (along < table) light = 0.55 + 0.25 * (dy < dx ? 1 : -1) * 0.5;
        if (along > 0.93) light *= 0.6;  // the girdle
        return static_cast<int>(Dither(ramp, light, x, y));
    });
}

void Ruby(Painter& p, InkPalette& inks) {
    Shadow(p, inks, 20, 13, 31.5);
    Brilliant(p, Ramp(inks, {{8, 0, 0}, {32, 0, 5}, {60, 14, 18}, {63, 50, 50}}, 9), 8, 14, 11,
              0.45, kPi / 8);
}

void Sapphire(Painter& p, InkPalette& inks) {
    Shadow(p, inks, 20, 14, 34.0);
    Brilliant(p, Ramp(inks, {{0, 0, 8}, {0, 5, 40}, {20, 25, 63}, {50, 55, 63}}, 9), 16, 14, 14,
              0.5, 0.0);
}

void Emerald(Painter& p, InkPalette& inks) {
    Shadow(p, inks, 20, 14, 31.5);
    const auto ramp = Ramp(inks, {{0, 8, 0}, {0, 30, 5}, {18, 60, 20}, {45, 63, 45}}, 9);
    // Step cut: nested rectangles with cut corners, each step a band of one slope.
    const double cx = 20, cy = 19, hw = 14, hh = 11, corner = 4;
    p.Each([&](int x, int y) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        const double ex = std::abs(dx) / hw, ey = std::abs(dy) / hh;
        const double ec = (std::abs(dx) + std::abs(dy) - (hw + hh - corner)) / corner + 1.0;
        const double e = std::max({ex, ey, ec});
        if (e > 1.0) return -1;
        Vec n{0, 0, 1};
        if (e > 0.45) {
            const int step = static_cast<int>((e - 0.45) / 0.18);
            const double slope = 0.5 + 0.35 * step;
            if (ec >= ex && ec >= ey)
                n = {(dx > 0 ? 1 : -1) * slope * 0.7, (dy > 0 ? 1 : -1) * slope * 0.7, 1};
            else if (ex >= ey)
                n = {(dx > 0 ? 1 : -1) * slope, 0, 1};
            else
                n = {0, (dy > 0 ? 1 : -1) * slope, 1};
        }
        double light = Lit(n, 0.8);
        if (e <= 0.45) light = 0.5 + 0.15 * std::sin(dx * 0.5 + dy * 0.3);
        return static_cast<int>(Dither(ramp, light, x, y));
    });
}

void Amethyst(Painter& p, InkPalette& inks) {
    Shadow(p, inks, 20, 15);
    const auto ramp = Ramp(inks, {{8, 0, 8}, {30, 0, 35}, {55, 20, 60}, {63, 50, 63}}, 9);
    const auto rock = Ramp(inks, {{8, 8, 8}, {25, 25, 25}}, 3);
    // A bed of rock with crystal points rising from it, back ones first.
    p.Ellipse(20, 31, 15, 4.5, rock[1]);
    p.Ellipse(20, 32, 14, 3.5, rock[0]);
    struct Crystal {
        double x, base, top, halfWidth, lean;
    };
    static constexpr Crystal kCrystals[] = {
        {10, 31, 14, 3.2, -0.25}, {29, 31, 12, 3.2, 0.3}, {16, 32, 6, 3.6, -0.08},
        {24, 32, 9, 3.4, 0.12},   {20, 33, 16, 3.0, 0.0},
    };
    for (const Crystal& c : kCrystals) {
        const double tipX = c.x + c.lean * (c.base - c.top);
        const double shoulder = c.top + c.halfWidth * 1.6;
        const auto edge = [&](double y) {
            return c.x + (tipX - c.x) * (c.base - y) / (c.base - c.top);
        };
        p.Each([&](int x, int y) {
            const double fy = y + 0.5, fx = x + 0.5;
            if (fy < c.top || fy > c.base) return -1;
            const double mid = edge(fy);
            double half = c.halfWidth;
            if (fy < shoulder) half *= (fy - c.top) / (shoulder - c.top);
            const double u = (fx - mid) / half;  // -1 .. 1 across the crystal
            if (std::abs(u) > 1.0) return -1;
            // Three faces of a hexagonal prism: left, front, right; the point catches light.
            double light = u < -0.33 ? 0.85 : u < 0.33 ? 0.55 : 0.25;
            if (fy < shoulder) light += 0.15;
            return static_cast<int>(Dither(ramp, light, x, y));
        });
    }
}

void Nugget(Painter& p, InkPalette& inks) {
    Shadow(p, inks, 20, 14);
    const auto ramp =
        Ramp(inks, {{11, 5, 0}, {35, 18, 0}, {55, 45, 5}, {63, 63, 30}, {63, 63, 63}}, 10);
    Lump(
        p, ramp, 20, 23,
        [](double a) {
            return 11.0 + 2.2 * std::sin(4 * a + 0.5) + 1.3 * std::sin(7 * a + 2) +
                   0.8 * std::cos(2 * a);
        },
        1.4, [](int x, int y) { return (Noise(x / 2, y / 2, 62) - 0.5) * 0.35; });
}

void RuneStone(Painter& p, InkPalette& inks) {
    Shadow(p, inks, 20, 12);
    const auto ramp = Ramp(inks, {{8, 8, 8}, {22, 24, 20}, {40, 42, 38}, {55, 55, 52}}, 8);
    const Ink moss = inks.Cell(2, 2, 0);
    const Ink glow = inks.Cell(0, 11, 0);
    const Ink glowDim = inks.Cell(2, 11, 1);
    // A standing stone, rounded on top, a little wider at the foot.
    p.Each([&](int x, int y) {
        const double fx = x + 0.5 - 20, fy = y + 0.5;
        if (fy < 3 || fy > 36) return -1;
        const double half = 9.0 + (fy - 3) * 0.08;
        double lim = half;
        if (fy < 12) lim = half * std::sqrt(std::max(0.0, 1.0 - std::pow((12 - fy) / 9.0, 2)));
        if (std::abs(fx) > lim) return -1;
        const double u = fx / lim;
        const Vec n{u, fy < 12 ? -(12 - fy) / 9.0 : 0.0, std::sqrt(std::max(0.05, 1 - u * u))};
        double light = Lit(n, 0.2) + (Noise(x, y, 63) - 0.5) * 0.2;
        if (fy > 28 && Noise(x, y / 2, 64) < 0.45) return static_cast<int>(moss);
        return static_cast<int>(Dither(ramp, light, x, y));
    });
    // The carved rune, glowing: a staff with two branches, and a ring around it.
    const auto cut = [&](int x0, int y0, int x1, int y1) {
        p.Line(x0 + 1, y0, x1 + 1, y1, glowDim);
        p.Line(x0, y0, x1, y1, glow);
    };
    cut(20, 11, 20, 29);
    cut(20, 14, 25, 19);
    cut(20, 19, 15, 24);
    cut(20, 22, 25, 27);
}

void Agate(Painter& p, InkPalette& inks) {
    Shadow(p, inks, 20, 15);
    const Ink bands[] = {inks.Cell(0, 6, 0),  inks.Cell(2, 15, 6), inks.Cell(1, 12, 6),
                         inks.Cell(0, 15, 0), inks.Cell(2, 6, 0),  inks.Cell(1, 14, 6),
                         inks.Cell(0, 4, 0),  inks.Cell(2, 15, 7)};
    const Ink crystal = inks.Cell(0, 11, 0);
    const Ink crystalDim = inks.Cell(2, 11, 7);
    const Ink rind = inks.Cell(1, 0, 6);
    // A polished slice: wavy rings round a crystal-lined hollow.
    p.Each([&](int x, int y) {
        const double dx = x + 0.5 - 20, dy = (y + 0.5 - 19) * 1.2;
        const double a = std::atan2(dy, dx);
        const double r = std::sqrt(dx * dx + dy * dy);
        const double outline = 15.0 + 1.2 * std::sin(3 * a + 0.7);
        if (r > outline) return -1;
        if (r > outline - 1.2) return static_cast<int>(rind);
        const double wave = r + 1.1 * std::sin(5 * a) + 0.6 * std::sin(9 * a + 1);
        if (wave < 3.5) return static_cast<int>(Noise(x, y, 65) < 0.5 ? crystal : crystalDim);
        const int band = static_cast<int>((wave - 3.5) / 1.6);
        return static_cast<int>(bands[band % 8]);
    });
}

}  // namespace

void DrawStones(Canvas& sheet, InkPalette& inks) {
    using Draw = void (*)(Painter&, InkPalette&);
    static constexpr Draw kStones[8] = {Granite,  Ruby,   Sapphire,  Emerald,
                                        Amethyst, Nugget, RuneStone, Agate};
    for (int s = 0; s < 8; ++s) {
        Painter p(sheet, kSize * s, 0, kSize, kSize);
        p.Fill(inks.Cell(0, 0, 0));
        kStones[s](p, inks);
    }
}

}  // namespace kh::art
