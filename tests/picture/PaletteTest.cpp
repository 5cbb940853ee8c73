// Palette matching: the worked examples, the tables' ranges, reading the palette file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/OldConsole.h"
#include "game/ResetProgram.h"
#include "picture/Palette.h"
#include "picture/PictureState.h"
#include "picture/PzxCodec.h"
#include "tests/picture/PictureFiles.h"

namespace kh::test {
namespace {

struct MatchCase {
    int r, g, b;
    int character;
    int attribute;
};

void SetTarget(int index, int r, int g, int b) {
    paletti[3 * index] = static_cast<unsigned char>(r);
    paletti[3 * index + 1] = static_cast<unsigned char>(g);
    paletti[3 * index + 2] = static_cast<unsigned char>(b);
}

TEST(EtsiVari, WorkedExamples) {
    const MatchCase cases[] = {
        {0, 0, 0, 219, 0},       // the very first candidate, distance 0
        {63, 63, 63, 219, 15},   //
        {43, 21, 0, 219, 6},     // brown exactly
        {63, 63, 0, 219, 14},    // yellow at distance 21
        {63, 0, 0, 219, 4},      // red at distance 20
        {8, 8, 8, 178, 112},     // 0 + 43 / 5 in every component
        {4, 4, 4, 32, 8},        // 21 / 5 in every component
        {32, 32, 32, 176, 120},  // 8 + 25, distance 3
        {43, 43, 43, 219, 7},    //
        {21, 21, 63, 219, 9},    //
    };
    for (const MatchCase& c : cases) {
        const int index = 100;
        SetTarget(index, c.r, c.g, c.b);
        Merkki[index] = 0;
        Vari[index] = 0xFF;
        EtsiVari(index);
        EXPECT_EQ(Merkki[index], c.character) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(Vari[index], c.attribute) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(EtsiVari, CellsStayInRangeAcrossTheColourCube) {
    const std::string shades = "\xDB\xB2\xB1\xB0 ";
    for (int r = 0; r < 64; r += 3) {
        for (int g = 0; g < 64; g += 3) {
            for (int b = 0; b < 64; b += 3) {
                SetTarget(7, r, g, b);
                EtsiVari(7);
                ASSERT_LE(Vari[7], 127) << r << "," << g << "," << b;
                ASSERT_NE(shades.find(static_cast<char>(Merkki[7])), std::string::npos);
                // All eight backgrounds tie under a full block, and the first one wins.
                if (Merkki[7] == 219) {
                    ASSERT_LT(Vari[7], 16) << r << "," << g << "," << b;
                }
            }
        }
    }
}

// The search as first written, every blend worked out for every colour: the cells it finds
// are the ones to find, ties included, on a quarter of the colour cube that meets every value
// of every channel.
TEST(EtsiVari, FindsWhatTheBlendForEveryColourSearchFinds) {
    constexpr unsigned char text[16][3] = {
        {0, 0, 0},    {0, 0, 43},   {0, 43, 0},   {0, 43, 43},  {43, 0, 0},   {43, 0, 43},
        {43, 21, 0},  {43, 43, 43}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    constexpr unsigned char shades[5] = {219, 178, 177, 176, 32};
    for (int r = 0; r < 64; ++r) {
        for (int g = 0; g < 64; ++g) {
            for (int b = (r + g) % 4; b < 64; b += 4) {
                const int want[3] = {r, g, b};
                int best = 10000, character = 0, attribute = 0;
                for (int n = 0; n < 5; ++n)
                    for (int m = 0; m < 16; ++m)
                        for (int k = 0; k < 8; ++k) {
                            int d = 0;
                            for (int t = 0; t < 3; ++t)
                                d += std::abs(want[t] -
                                              (text[m][t] * (5 - n) / 5 + text[k][t] * n / 5));
                            if (d < best) {
                                best = d;
                                character = shades[n];
                                attribute = m + 16 * k;
                            }
                        }
                SetTarget(9, r, g, b);
                EtsiVari(9);
                ASSERT_EQ(Merkki[9], character) << r << "," << g << "," << b;
                ASSERT_EQ(Vari[9], attribute) << r << "," << g << "," << b;
            }
        }
    }
}

// The screen text of row `row` (0-based) as CP437 bytes.
std::string RowText(int row) {
    std::string s;
    for (int c = 0; c < kScreenColumns; ++c) s += static_cast<char>(ruutu[row * kRowBytes + 2 * c]);
    return s;
}

class PalettiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProgram();
        textmode(C80);
    }
    WorkDir dir;
};

TEST_F(PalettiTest, ReadsTheLast768BytesDividedByFour) {
    pzx::Palette palette{};
    const int entries[][3] = {{255, 254, 3}, {252, 252, 252}, {172, 84, 0}, {32, 32, 32}};
    for (int i = 0; i < 4; ++i)
        for (int t = 0; t < 3; ++t) palette[3 * i + t] = static_cast<std::uint8_t>(entries[i][t]);
    palette[3 * 255] = 128;  // (32, 0, 0)
    // Something between the body and the palette, which must not shift it.
    dir.Write("GFX.PZX", FileOf(HeaderOf(1, 1), Of({5}), Bytes(33, 200), palette));
    Paletti("GFX.PZX");

    EXPECT_EQ(paletti[0], 63);
    EXPECT_EQ(paletti[1], 63);
    EXPECT_EQ(paletti[2], 0);
    EXPECT_EQ(paletti[3 * 255], 32);
    const int cells[][2] = {{219, 14}, {219, 15}, {219, 6}, {178, 112}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Merkki[i], cells[i][0]) << i;
        EXPECT_EQ(Vari[i], cells[i][1]) << i;
    }
    for (int i = 4; i < 255; ++i) {
        ASSERT_EQ(Merkki[i], 219) << i;
        ASSERT_EQ(Vari[i], 0) << i;
    }
}

TEST_F(PalettiTest, PoemAndSixtyFourDotsOnTheConsole) {
    dir.Write("GFX.PZX", FileOf(HeaderOf(1, 1), Of({5})));
    ::testing::internal::CaptureStderr();
    Paletti("GFX.PZX");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    const std::string last = "(ZOQ: Ohjelmoinnin optaamattomat kasvot)";
    auto padded = [](std::string s) {
        s.resize(kScreenColumns, ' ');
        return s;
    };
    EXPECT_EQ(RowText(0), padded("Hän ohjelmat avasi / avasi khuman failit /"_cp));
    EXPECT_EQ(RowText(1), padded("failit tunteja lägäsi / lägäsi alun pre-calcit..."_cp));
    // The dots follow the last line at once and wrap at the right edge.
    EXPECT_EQ(RowText(2), last + std::string(80 - last.size(), '.'));
    const std::size_t rest = 64 - (80 - last.size());
    EXPECT_EQ(RowText(3), padded(std::string(rest, '.')));
    text_info ti;
    gettextinfo(&ti);
    EXPECT_EQ(ti.curx, rest + 1);
    EXPECT_EQ(ti.cury, 4);
}

TEST_F(PalettiTest, ShortFileCountsTheMissingBytesAsZero) {
    // Ten bytes: the palette's last ten, so entry 252 is (0, 0, 4 / 4) and 253..255 follow.
    dir.Write("SHORT.PZX", Of({4, 252, 252, 252, 172, 84, 0, 255, 254, 3}));
    Paletti("SHORT.PZX");
    EXPECT_EQ(paletti[3 * 252 + 2], 1);
    const int cells[][3] = {
        {0, 219, 0}, {251, 219, 0}, {253, 219, 15}, {254, 219, 6}, {255, 219, 14}};
    for (const auto& c : cells) {
        EXPECT_EQ(Merkki[c[0]], c[1]) << c[0];
        EXPECT_EQ(Vari[c[0]], c[2]) << c[0];
    }
}

TEST_F(PalettiTest, MissingFileGivesBlackEverywhereAndStillShowsProgress) {
    Merkki[9] = 1;
    Vari[9] = 99;
    Paletti("NOWHERE.PZX");
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(Merkki[i], 219) << i;
        ASSERT_EQ(Vari[i], 0) << i;
    }
    EXPECT_EQ(RowText(2).substr(0, 5), "(ZOQ:");
    EXPECT_EQ(RowText(3).substr(0, 24), std::string(24, '.'));
}

}  // namespace
}  // namespace kh::test
