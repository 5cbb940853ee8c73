// A picture file loaded as the game loads it, a few of its palette colours matched to cells,
// and the picture blitted and scrolled onto the screen with any coordinates: the load agrees
// with the buffer decoder, each match is at least as close as other cells, and the blit and
// the scroller write exactly the cells a plain model of them says, nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "common/ProgramExit.h"
#include "console/OldConsole.h"
#include "fuzz/FuzzSupport.h"
#include "picture/BitMap.h"
#include "picture/Palette.h"
#include "picture/PictureState.h"
#include "picture/PzxCodec.h"
#include "picture/Scroller.h"

namespace kh {
namespace {

constexpr std::uint64_t kMaxPixels = 4096;

// The 16 text colours on the palette's 0..63 scale, as the matcher mixes them.
constexpr unsigned char kColours[16][3] = {
    {0, 0, 0},    {0, 0, 43},   {0, 43, 0},   {0, 43, 43},  {43, 0, 0},   {43, 0, 43},
    {43, 21, 0},  {43, 43, 43}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};
constexpr unsigned char kShades[5] = {219, 178, 177, 176, 32};

FUZZ_MODEL int Distance(const unsigned char* colour, int shade, int fore, int back) {
    int d = 0;
    for (int t = 0; t < 3; ++t) {
        const int mixed = kColours[fore][t] * (5 - shade) / 5 + kColours[back][t] * shade / 5;
        d += std::abs(colour[t] - mixed);
    }
    return d;
}

void CheckMatch(int index, FuzzedDataProvider& in) {
    for (int t = 0; t < 3; ++t)
        paletti[3 * index + t] = in.ConsumeIntegralInRange<unsigned char>(0, 63);
    EtsiVari(index);
    const unsigned char* shade = std::find(kShades, kShades + 5, Merkki[index]);
    FUZZ_CHECK(shade != kShades + 5);
    FUZZ_CHECK(Vari[index] >> 4 < 8);
    const int best = Distance(paletti + 3 * index, static_cast<int>(shade - kShades),
                              Vari[index] & 15, Vari[index] >> 4);
    for (int k = 0; k < 4; ++k) {
        const int n = in.ConsumeIntegralInRange(0, 4);
        const int m = in.ConsumeIntegralInRange(0, 15);
        const int b = in.ConsumeIntegralInRange(0, 7);
        FUZZ_CHECK(best <= Distance(paletti + 3 * index, n, m, b));
    }
}

// A pattern in the screen memory and in the model, so that a cell written shows.
FUZZ_MODEL void FillScreen(std::uint8_t* screen) {
    for (int i = 0; i < kScreenBytes; ++i) ruutu[i] = screen[i] = static_cast<std::uint8_t>(i * 31);
}

// The blit by its rule: cell (bfrx + j, bfry + i) by offset alone, written when its bytes lie
// in the screen memory and the 16-bit pixel index in the picture.
FUZZ_MODEL void BlitModel(std::uint8_t* screen, const BitMap& b, std::int16_t bmpx,
                          std::int16_t bmpy, std::int16_t bfrx, std::int16_t bfry, std::int16_t x,
                          std::int16_t y) {
    const std::uint32_t pixels = std::uint32_t{b.w} * b.h;
    for (int i = 0; i < y; ++i) {
        for (int j = 0; j < x; ++j) {
            const long s = (long{bfry} + i) * kRowBytes + (long{bfrx} + j) * 2;
            if (s < 0 || s > kScreenBytes - 2) continue;
            const auto index = static_cast<std::uint16_t>((bmpy + i) * b.w + bmpx + j);
            if (index >= pixels) continue;
            screen[s] = Merkki[b.kuva[index]];
            screen[s + 1] = Vari[b.kuva[index]];
        }
    }
}

// The scroller by its rule: near layer from sheet row 160, far layer from row 120 where the
// near pixel is 0, 40 rows, indices 16-bit in a 320-wide sheet.
FUZZ_MODEL void PanModel(std::uint8_t* screen, const BitMap& b) {
    const std::uint32_t pixels = std::uint32_t{b.w} * b.h;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 80; ++j) {
            const auto front = static_cast<std::uint16_t>((160 + i) * 320 + pan + j);
            if (front >= pixels) continue;
            unsigned char p = b.kuva[front];
            if (p == 0) {
                const auto back = static_cast<std::uint16_t>((120 + i) * 320 + (pan2 >> 1) + j);
                if (back >= pixels) continue;
                p = b.kuva[back];
            }
            screen[i * kRowBytes + j * 2] = Merkki[p];
            screen[i * kRowBytes + j * 2 + 1] = Vari[p];
        }
    }
}

}  // namespace
}  // namespace kh

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kh::fuzz::WorkInScratchDirectory();
    // The palette search over all 256 colours runs once: a grey ramp and a colour cube.
    for (int i = 0; i < 256; ++i) {
        kh::paletti[3 * i] = static_cast<unsigned char>(i % 64);
        kh::paletti[3 * i + 1] = static_cast<unsigned char>((i * 7) % 64);
        kh::paletti[3 * i + 2] = static_cast<unsigned char>((i / 4) % 64);
        kh::EtsiVari(i);
    }
    kh::Wena = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kh;
    FuzzedDataProvider in(data, size);
    const auto bmpx = in.ConsumeIntegral<std::int16_t>();
    const auto bmpy = in.ConsumeIntegral<std::int16_t>();
    const auto bfrx = in.ConsumeIntegral<std::int16_t>();
    const auto bfry = in.ConsumeIntegral<std::int16_t>();
    // Beyond the screen's size the counts add only time.
    const auto x = in.ConsumeIntegralInRange<std::int16_t>(-2, 90);
    const auto y = in.ConsumeIntegralInRange<std::int16_t>(-2, 60);
    const auto panNear = in.ConsumeIntegralInRange<std::int16_t>(0, 240);
    const auto panFar = in.ConsumeIntegralInRange<std::int16_t>(0, 160);
    CheckMatch(in.ConsumeIntegral<unsigned char>(), in);
    const std::vector<std::uint8_t> file = in.ConsumeRemainingBytes<std::uint8_t>();

    const pzx::Header header = pzx::ReadHeader(file);
    if (header.Usable() && header.Pixels() > kMaxPixels) return 0;
    fuzz::WriteFile("P.PZX", file);
    std::unique_ptr<BitMap> picture;
    try {
        picture = std::make_unique<BitMap>("P.PZX");
    } catch (const ProgramExit& e) {
        FUZZ_CHECK(e.status == 1);
        FUZZ_CHECK(!header.Usable());
        return 0;
    }
    FUZZ_CHECK(header.Usable());
    const pzx::Decoded d = pzx::DecodeFile(file);
    FUZZ_CHECK(picture->w == header.width && picture->h == header.height);
    FUZZ_CHECK(std::memcmp(picture->kuva, d.pixels.data(), d.pixels.size()) == 0);

    std::array<std::uint8_t, kScreenBytes> want{};
    FillScreen(want.data());
    BlitModel(want.data(), *picture, bmpx, bmpy, bfrx, bfry, x, y);
    picture->Ruudulle(bmpx, bmpy, bfrx, bfry, x, y);
    FUZZ_CHECK(std::memcmp(ruutu, want.data(), want.size()) == 0);

    pan = panNear;
    pan2 = panFar;
    PanModel(want.data(), *picture);
    kuv = std::move(picture);
    Pan();
    FUZZ_CHECK(std::memcmp(ruutu, want.data(), want.size()) == 0);
    FUZZ_CHECK(pan == (panNear == 240 ? 0 : panNear + 1));
    FUZZ_CHECK(pan2 == (panFar == 160 ? 0 : panFar + 1));
    kuv.reset();
    return 0;
}
