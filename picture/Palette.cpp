#include "picture/Palette.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/DataFile.h"
#include "console/OldConsole.h"
#include "picture/PictureState.h"
#include "picture/PzxCodec.h"

namespace kh {

namespace {

// The 16 text colours on the palette's 0..63 scale; the middle level is 43.
constexpr unsigned char va[16][3] = {
    {0, 0, 0},    {0, 0, 43},   {0, 43, 0},   {0, 43, 43},  {43, 0, 0},   {43, 0, 43},
    {43, 21, 0},  {43, 43, 43}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

// The last 768 bytes of the file; what a short or missing file lacks counts as 0.
pzx::Palette ReadPalette(const char* tiedosto) {
    std::uint8_t tail[pzx::kPaletteBytes];
    std::size_t got = 0;
    if (std::FILE* f = OpenRegularFile(tiedosto)) {
        if (std::fseek(f, 0, SEEK_END) == 0) {
            const long size = std::ftell(f);
            const long start = size > static_cast<long>(pzx::kPaletteBytes)
                                   ? size - static_cast<long>(pzx::kPaletteBytes)
                                   : 0;
            if (size >= 0 && std::fseek(f, start, SEEK_SET) == 0)
                got = std::fread(tail, 1, sizeof tail, f);
        }
        std::fclose(f);
    }
    return pzx::PaletteFromTail({tail, got});
}

}  // namespace

void Paletti(const char* tiedosto) {
    const pzx::Palette palette = ReadPalette(tiedosto);
    for (std::size_t i = 0; i < palette.size(); ++i)
        paletti[i] = static_cast<unsigned char>(palette[i] / 4);

    cprintf(
        "Hän ohjelmat avasi / avasi khuman failit /\n\rfailit tunteja lägäsi / lägäsi alun "
        "pre-calcit...\n\r(ZOQ: Ohjelmoinnin optaamattomat kasvot)");
    for (int i = 0; i < 256; i += 4) {
        EtsiVari(i);
        EtsiVari(i + 1);
        EtsiVari(i + 2);
        EtsiVari(i + 3);
        cprintf(".");
    }
}

namespace {

constexpr unsigned char kuvar[5] = {219, 178, 177, 176, 32};

// Every cell a shade character can make: 5 shades x 16 foregrounds x 8 backgrounds, in the
// order the search goes through them. The same for every palette colour, so made once; kept
// channel by channel so that the distances are worked out side by side.
constexpr std::size_t kBlends = 5 * 16 * 8;
struct Blends {
    std::array<std::int16_t, kBlends> channel[3];
};

const Blends& AllBlends() {
    static const Blends blends = [] {
        Blends b{};
        std::size_t i = 0;
        for (int n = 0; n < 5; ++n)
            for (int m = 0; m < 16; ++m)
                for (int k = 0; k < 8; ++k, ++i)
                    for (int t = 0; t < 3; ++t)
                        b.channel[t][i] =
                            static_cast<std::int16_t>(va[m][t] * (5 - n) / 5 + va[k][t] * n / 5);
        return b;
    }();
    return blends;
}

}  // namespace

void EtsiVari(int var) {
    const Blends& blends = AllBlends();
    const std::int16_t r = paletti[3 * var], g = paletti[3 * var + 1], b = paletti[3 * var + 2];
    // In 16 bits throughout (a distance is at most 3 * 63), so that the loop runs eight or
    // sixteen blends a step.
    const auto apart = [](std::int16_t x, std::int16_t y) {
        const auto d = static_cast<std::int16_t>(x - y);
        return d < 0 ? static_cast<std::int16_t>(-d) : d;
    };
    std::array<std::int16_t, kBlends> distance;
    std::int16_t least = std::numeric_limits<std::int16_t>::max();
    for (std::size_t i = 0; i < kBlends; ++i) {
        const auto d = static_cast<std::int16_t>(apart(r, blends.channel[0][i]) +
                                                 apart(g, blends.channel[1][i]) +
                                                 apart(b, blends.channel[2][i]));
        distance[i] = d;
        least = std::min(least, d);
    }
    // The first of equally close cells wins, as in the search this replaces.
    std::size_t best = 0;
    while (distance[best] != least) ++best;
    const int n = static_cast<int>(best / 128), m = static_cast<int>(best / 8 % 16),
              k = static_cast<int>(best % 8);
    Vari[var] = static_cast<unsigned char>(m + 16 * k);
    Merkki[var] = kuvar[n];
    TablesChanged();
}

}  // namespace kh
