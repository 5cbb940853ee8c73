/*
 * Builds one picture file per suite and, before each test, loads it and sets the console and the
 * cell tables to a known state. The pixel formula that fills the file also gives the expected
 * cells, so a screen can be checked without reading the picture back. The suite set-up must run
 * first, since each test opens the file it wrote.
 */
#include "tests/game/EpisodeFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/OldConsole.h"
#include "picture/PictureState.h"
#include "picture/PzxCodec.h"

namespace kh::test {

std::uint8_t Pixel(int x, int y) {
    // Pixel (100, 50) gives 700 + 650 = 1350, and 1350 mod 256 = 70.
    return static_cast<std::uint8_t>((7 * x + 13 * y) % 256);
}

std::filesystem::path EpisodeTest::picturePath_;

void EpisodeTest::SetUpTestSuite() {
    constexpr int kWidth = 320, kHeight = 200;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels.push_back(Pixel(x, y));
    const std::vector<std::uint8_t> file = pzx::EncodePzx(kWidth, kHeight, pixels, {});
    // The process id keeps test processes running at once from overwriting each other's file.
    picturePath_ = std::filesystem::temp_directory_path() /
                   ("kh-episode-" + std::to_string(::getpid()) + ".pzx");
    std::ofstream out(picturePath_, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
}

void EpisodeTest::TearDownTestSuite() {
    std::filesystem::remove(picturePath_);
}

void EpisodeTest::SetUp() {
    InProcessTest::SetUp();
    kuv = std::make_unique<BitMap>(picturePath_.c_str());
    for (int p = 0; p < 256; ++p) {
        Merkki[p] = PixelChar(static_cast<std::uint8_t>(p));
        Vari[p] = PixelAttr(static_cast<std::uint8_t>(p));
    }
    TablesChanged();
    textmode(C4350);
    _setcursortype(_NOCURSOR);
    // Set before clrscr, which fills the screen with the current attribute: white on black.
    textattr(15);
    clrscr();
}

bool EpisodeTest::KeysUsedUp() {
    // A key still in the script is consumed by this check, so ask only at the end.
    return Run([] { getch(); }) == headless::kOutOfKeysStatus;
}

::testing::AssertionResult EpisodeTest::ShowsPicture(int sx, int sy, int column, int row, int w,
                                                     int h) {
    // Stops at the first wrong cell; an empty rectangle passes.
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            const std::uint8_t p = Pixel(sx + j, sy + i);
            if (Char(column + j, row + i) != PixelChar(p) ||
                Attr(column + j, row + i) != PixelAttr(p))
                return ::testing::AssertionFailure()
                       << "cell (" << column + j << ", " << row + i << ") is not pixel (" << sx + j
                       << ", " << sy + i << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kh::test
