// The fonts found in the ROM image: all 256 codes drawn, and a few shapes known by heart.
#include <gtest/gtest.h>

#include <bit>
#include <numeric>

#include "frontends/raster/Font.h"

namespace kh {
namespace {

int Ink(int height, int code) {
    const auto g = Glyph(height, static_cast<std::uint8_t>(code));
    return std::accumulate(g.begin(), g.end(), 0,
                           [](int n, std::uint8_t row) { return n + std::popcount(row); });
}

class FontTest : public testing::TestWithParam<int> {};

TEST_P(FontTest, EveryCodeButTheBlankOnesHasInk) {
    const int height = GetParam();
    for (int code = 0; code < 256; ++code) {
        const bool blank = code == 0 || code == 32 || code == 255;
        EXPECT_EQ(Ink(height, code) == 0, blank) << "code " << code;
    }
}

TEST_P(FontTest, BlocksAndShadesHaveTheirShapes) {
    const int height = GetParam();
    const int area = 8 * height;
    EXPECT_EQ(Ink(height, 219), area);  // full block
    const auto lower = Glyph(height, 220);
    const auto upper = Glyph(height, 223);
    // The half blocks split the cell near its middle and together make the full block.
    int lowerRows = 0;
    for (int y = 0; y < height; ++y) {
        EXPECT_TRUE(lower[y] == 0 || lower[y] == 0xFF) << "row " << y;
        EXPECT_EQ(lower[y] ^ upper[y], 0xFF) << "row " << y;
        lowerRows += lower[y] == 0xFF;
    }
    EXPECT_EQ(lower[0], 0);
    EXPECT_EQ(lower[height - 1], 0xFF);
    EXPECT_NEAR(lowerRows, height / 2.0, 1);
    for (int y = 0; y < height; ++y) {
        EXPECT_EQ(Glyph(height, 221)[y], 0xF0);  // left half
        EXPECT_EQ(Glyph(height, 222)[y], 0x0F);  // right half
    }
    // Light, medium and dark shade: a quarter, a half and three quarters of the cell.
    EXPECT_EQ(Ink(height, 176), area / 4);
    EXPECT_EQ(Ink(height, 177), area / 2);
    EXPECT_EQ(Ink(height, 178), area * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Heights, FontTest, testing::Values(8, 16));

TEST(FontTest, KnownGlyphsAreWhereTheirCodesSay) {
    const std::uint8_t smiley8[] = {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E};
    const std::uint8_t a16[] = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                                0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
    const std::uint8_t bar8[] = {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};  // 179 │
    for (int y = 0; y < 8; ++y) EXPECT_EQ(Glyph(8, 1)[y], smiley8[y]) << y;
    for (int y = 0; y < 16; ++y) EXPECT_EQ(Glyph(16, 'A')[y], a16[y]) << y;
    for (int y = 0; y < 8; ++y) EXPECT_EQ(Glyph(8, 179)[y], bar8[y]) << y;
    // ä (132) is an a with two dots above it: the dots sit on rows the a itself leaves empty.
    const auto a = Glyph(8, 'a');
    const auto ae = Glyph(8, 132);
    EXPECT_EQ(a[0] | a[1], 0);
    EXPECT_NE(ae[0] | ae[1], 0);
}

}  // namespace
}  // namespace kh
