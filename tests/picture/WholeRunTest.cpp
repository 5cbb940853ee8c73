// The real program on pictures made here: the score screen's background must show every
// pixel as the cell its palette colour matches, worked out by hand for ten colours.
#include <gtest/gtest.h>

#include "picture/PzxCodec.h"
#include "tests/picture/PictureFiles.h"
#include "tests/support/RunProgram.h"

namespace kh::test {
namespace {

struct Colour {
    int r, g, b;  // on the 0..63 scale
    int character, attribute;
};

// Palette entries 0..9; every other entry is black, which is entry 0's cell too.
constexpr Colour kColours[10] = {
    {0, 0, 0, 219, 0},    {63, 63, 63, 219, 15}, {43, 21, 0, 219, 6}, {63, 63, 0, 219, 14},
    {63, 0, 0, 219, 4},   {8, 8, 8, 178, 112},   {4, 4, 4, 32, 8},    {32, 32, 32, 176, 120},
    {43, 43, 43, 219, 7}, {21, 21, 63, 219, 9},
};

int Pixel(int x, int y) {
    return (x * 3 + y * 7) % 10;
}

std::string AsText(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

TEST(PicturesInAWholeRun, ScoreScreenBackgroundShowsTheMatchedCells) {
    pzx::Palette palette{};
    for (int i = 0; i < 10; ++i) {
        // Two low bits that the division by 4 drops.
        palette[3 * i] = static_cast<std::uint8_t>(kColours[i].r * 4 + i % 4);
        palette[3 * i + 1] = static_cast<std::uint8_t>(kColours[i].g * 4 + 3);
        palette[3 * i + 2] = static_cast<std::uint8_t>(kColours[i].b * 4);
    }
    Bytes sheet;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) sheet.push_back(static_cast<std::uint8_t>(Pixel(x, y)));
    ScratchDir dir;
    dir.Write("GFX.PZX", AsText(pzx::EncodePzx(320, 200, sheet, palette)));
    dir.Write("GFX2.PZX", AsText(pzx::EncodePzx(320, 40, Bytes(320 * 40, 1), palette)));

    // No instructions, no story; the score screen then waits for a key that never comes.
    const RunResult r = RunProgram(dir, "key n\nkey n\n");
    ASSERT_EQ(r.status, 3) << r.err;
    ASSERT_EQ(r.cells.size(), 8000u);
    // The background is picture columns 240..319, rows 110..158; the noise band and the list
    // cover columns 20..58 from row 13 down, so check the cells around them.
    int checked = 0;
    for (int row = 0; row < 49; ++row) {
        for (int col = 0; col < 80; ++col) {
            if (row >= 13 && col >= 20 && col <= 58) continue;
            const Colour& c = kColours[Pixel(240 + col, 110 + row)];
            ASSERT_EQ(r.Char(col, row), c.character) << col << "," << row;
            ASSERT_EQ(r.Attr(col, row), c.attribute) << col << "," << row;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 13 * 80 + 36 * 41);
}

TEST(PicturesInAWholeRun, MissingSecondSheetEndsTheStartWithItsMessage) {
    ScratchDir dir;
    dir.Write("GFX.PZX", AsText(pzx::EncodePzx(320, 200, Bytes(64000, 1), RampPalette())));
    const RunResult r = RunProgram(dir, "key n\nkey n\n");
    EXPECT_EQ(r.status, 1);
    const std::string old = "\n\rFile GFX2.PZX puuttuu.\n\r";
    EXPECT_EQ(r.err.substr(0, old.size()), old);
    // Then one line naming where the data was looked for.
    EXPECT_NE(r.err.find(dir.path() + " (current directory)", old.size()), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find('\n', old.size()), r.err.size() - 1) << r.err;
    // It ended before the palette was matched: the poem never reached the screen.
    EXPECT_EQ(r.screen.find("ZOQ"), std::string::npos);
}

}  // namespace
}  // namespace kh::test
