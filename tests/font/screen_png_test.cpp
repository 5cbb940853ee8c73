// --png of a whole headless run: the file decodes to 640 x 400 and shows the cells the run
// left, pixel for pixel, in the font and the text colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frontends/font/Font.h"
#include "tests/font/GamePictures.h"
#include "tests/font/PngFile.h"
#include "tests/support/RunProgram.h"

namespace kh {
namespace {

constexpr std::uint32_t kColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Every pixel of `image` against the glyph and colours of the cell it belongs to.
void ExpectShowsCells(const test::RgbImage& image, const std::string& cells) {
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 400);
    ASSERT_TRUE(cells.size() == 25 * 160 || cells.size() == 50 * 160) << cells.size();
    const int rows = static_cast<int>(cells.size() / 160);
    const int height = 400 / rows;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            const int cell = (y / height) * 160 + (x / 8) * 2;
            const auto at = static_cast<std::size_t>(cell);
            const auto ch = static_cast<std::uint8_t>(cells[at]);
            const auto attr = static_cast<std::uint8_t>(cells[at + 1]);
            const bool ink = Glyph(height, ch)[y % height] & (0x80 >> (x % 8));
            ASSERT_EQ(image.At(x, y), kColours[ink ? attr & 15 : (attr >> 4) & 7])
                << "x " << x << " y " << y;
        }
}

// Runs headless, writing the cells and the picture of the screen the run ended on.
void ExpectPngOfRun(const std::string& script) {
    test::ScratchDir dir;
    test::WriteGamePictures(dir);
    const test::RunResult r =
        test::RunProgram(dir, script, {"--cells", dir.File("cells"), "--png", dir.File("s.png")});
    ASSERT_TRUE(dir.Exists("s.png")) << r.err;
    const std::string cells = dir.Read("cells");
    ExpectShowsCells(test::ReadPng(dir.File("s.png")), cells);
    // Something was on the screen to draw.
    EXPECT_NE(cells.find_first_not_of(std::string("\x20\x07\x00", 3)), std::string::npos);
}

TEST(ScreenPng, ShowsTheScreenOfAHeadlessRun) {
    ExpectPngOfRun("key n\nkey n\n");
}

TEST(ScreenPng, ShowsTheScreenAfterMoreKeys) {
    ExpectPngOfRun("key n\nkey n\nwait 500\nkey enter\nwait 3000\nkey 5\n");
}

TEST(ScreenPng, UnwritablePathIsReported) {
    test::ScratchDir dir;
    test::WriteGamePictures(dir);
    const test::RunResult r = test::RunProgram(dir, "key n\n", {"--png", dir.File("no/s.png")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write the screen file '" + dir.File("no/s.png") +
                         "': No such file or directory"),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace kh
