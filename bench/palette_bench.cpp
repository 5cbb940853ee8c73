// Palette matching for all 256 colours, against the search that works every blend out again
// for each colour (the reference the figure is read against).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "picture/Palette.h"
#include "picture/PictureState.h"

namespace {

constexpr unsigned char kText[16][3] = {
    {0, 0, 0},    {0, 0, 43},   {0, 43, 0},   {0, 43, 43},  {43, 0, 0},   {43, 0, 43},
    {43, 21, 0},  {43, 43, 43}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

void FillPalette() {
    // 37 is odd, so the product modulo 64 takes each value 0..63 once in every 64 entries. Colour
    // 0 becomes 0, 37, 10, and the colours repeat from colour 64 on.
    for (int i = 0; i < 768; ++i) kh::paletti[i] = static_cast<unsigned char>(i * 37 % 64);
}

int BlendEveryTime(int var) {
    int best = 10000, found = 0;
    for (int n = 0; n < 5; ++n)
        for (int m = 0; m < 16; ++m)
            for (int k = 0; k < 8; ++k) {
                int d = 0;
                for (int t = 0; t < 3; ++t)
                    d += std::abs(kh::paletti[3 * var + t] -
                                  (kText[m][t] * (5 - n) / 5 + kText[k][t] * n / 5));
                // Strictly less, so the first of equally near blends wins. With components of
                // 0..63 no distance passes 189, so the starting 10000 always gives way.
                if (d < best) {
                    best = d;
                    // Packs the choice into one number: m in bits 0-3, k in bits 4-6, n above
                    // them. n = 2, m = 7, k = 1 gives 279.
                    found = n * 128 + m + 16 * k;
                }
            }
    return found;
}

void PaletteMatching(benchmark::State& state) {
    FillPalette();
    for (auto _ : state) {
        for (int c = 0; c < 256; ++c) kh::EtsiVari(c);
        benchmark::DoNotOptimize(kh::Vari);
    }
}
BENCHMARK(PaletteMatching);

void PaletteMatchingReference(benchmark::State& state) {
    FillPalette();
    for (auto _ : state) {
        int sum = 0;
        // Summing makes every result count, so no call can be optimised away.
        for (int c = 0; c < 256; ++c) sum += BlendEveryTime(c);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PaletteMatchingReference);

}  // namespace

BENCHMARK_MAIN();
