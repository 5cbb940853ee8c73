/*
 * Hands out palette indexes for exact colours and turns gradients into lists of them. Nearest and
 * Cell each settle on a matched colour and pass it to Entry, which reuses its slot or appends one.
 * Slots are never moved or removed, so an index already drawn stays valid. Ramp builds its list
 * through Nearest, and Dither picks from such a list pixel by pixel. FileBytes belongs after the
 * drawing, as it holds only the slots handed out so far.
 */
#include "generators/art/InkPalette.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kh::art {

InkPalette::InkPalette() {
    entries_.push_back({0, 0, 0});  // kClear
    entries_.push_back({0, 0, 0});  // black that stays black in the near layer
}

Ink InkPalette::Entry(Rgb exact) {
    // Starts at slot 1, so a request for black gets 1 and not kClear, which holds the same colour.
    const auto found = std::find(entries_.begin() + 1, entries_.end(), exact);
    if (found != entries_.end()) return static_cast<Ink>(found - entries_.begin());
    if (entries_.size() >= 256) throw std::runtime_error("the pictures need more than 256 colours");
    entries_.push_back(exact);
    return static_cast<Ink>(entries_.size() - 1);
}

Ink InkPalette::Nearest(Rgb want) {
    const ShownCell* best = nullptr;
    int bestDistance = 0;
    for (const ShownCell& c : ShownCells()) {
        if (c.shade == 4) continue;
        const int d = Distance(c.seen, want);
        if (!best || d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    // Closeness was judged on the seen colour, but the palette must hold the matched one.
    return Entry(best->matched);
}

Ink InkPalette::Cell(int shade, int foreground, int background) {
    const Rgb matched = CellColour(shade, foreground, background);
    for (const ShownCell& c : ShownCells()) {
        if (c.matched != matched) continue;
        // The first cell listed with this matched colour stands for it; a different cell passes if
        // it looks the same.
        if (c.seen != SeenColour(shade, foreground, background))
            throw std::runtime_error("cell " + std::to_string(shade) + "/" +
                                     std::to_string(foreground) + "/" + std::to_string(background) +
                                     " would show as another");
        break;
    }
    return Entry(matched);
}

std::array<std::uint8_t, 768> InkPalette::FileBytes() const {
    std::array<std::uint8_t, 768> bytes{};
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        bytes[3 * i] = static_cast<std::uint8_t>(entries_[i].r * 4);
        bytes[3 * i + 1] = static_cast<std::uint8_t>(entries_[i].g * 4);
        bytes[3 * i + 2] = static_cast<std::uint8_t>(entries_[i].b * 4);
    }
    return bytes;
}

Ink Dither(const std::vector<Ink>& ramp, double t, int x, int y) {
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int steps = static_cast<int>(ramp.size()) - 1;
    const double pos = std::clamp(t, 0.0, 1.0) * steps;
    int i = static_cast<int>(pos);
    const double frac = pos - i;
    // Thresholds run from 1/32 to 31/32. With five inks and t = 0.6, pos is 2.4: at (0, 0) 0.4
    // beats 0.03 and gives ink 3, at (1, 0) it misses 0.53 and stays 2.
    const double threshold = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
    if (frac > threshold && i < steps) ++i;
    return ramp[static_cast<std::size_t>(std::min(i, steps))];
}

}  // namespace kh::art

namespace kh::art {

std::vector<Ink> Ramp(InkPalette& inks, const std::vector<Rgb>& stops, int steps) {
    std::vector<Ink> out;
    for (int i = 0; i < steps; ++i) {
        // Four stops and eight steps put i = 3 at t = 1.29, 29% of the way from stop 1 to stop 2.
        const double t =
            steps > 1 ? i * (static_cast<double>(stops.size()) - 1.0) / (steps - 1) : 0.0;
        const std::size_t a = std::min(static_cast<std::size_t>(t), stops.size() - 1);
        const std::size_t b = std::min(a + 1, stops.size() - 1);
        const double f = t - static_cast<double>(a);
        const auto lerp = [&](int u, int v) {
            return static_cast<int>(std::lround(u + (v - u) * f));
        };
        const Ink ink = inks.Nearest(lerp(stops[a].r, stops[b].r), lerp(stops[a].g, stops[b].g),
                                     lerp(stops[a].b, stops[b].b));
        if (out.empty() || out.back() != ink) out.push_back(ink);
    }
    return out;
}

}  // namespace kh::art
