#include "picture/Palette.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/DataFile.h"
#include "console/TextConsole.h"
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

void EtsiVari(int var) {
    static constexpr unsigned char kuvar[5] = {219, 178, 177, 176, 32};
    std::int16_t V[3][2];
    std::int16_t bestabs = 10000;
    std::int16_t bestchar = 0;
    std::int16_t bestatr = 0;
    for (int t = 0; t < 3; ++t) V[t][0] = paletti[3 * var + t];

    for (int n = 0; n < 5; ++n) {
        for (int m = 0; m < 16; ++m) {
            for (int k = 0; k < 8; ++k) {
                for (int t = 0; t < 3; ++t)
                    V[t][1] = static_cast<std::int16_t>(va[m][t] * (5 - n) / 5 + va[k][t] * n / 5);
                const int distance = std::abs(V[0][0] - V[0][1]) + std::abs(V[1][0] - V[1][1]) +
                                     std::abs(V[2][0] - V[2][1]);
                if (distance < bestabs) {
                    bestatr = static_cast<std::int16_t>(m + 16 * k);
                    bestchar = kuvar[n];
                    bestabs = static_cast<std::int16_t>(distance);
                }
            }
        }
    }
    Vari[var] = static_cast<unsigned char>(bestatr);
    Merkki[var] = static_cast<unsigned char>(bestchar);
}

}  // namespace kh
