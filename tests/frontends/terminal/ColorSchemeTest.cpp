/*
 * Checks how a terminal's colour and pair counts decide the way the 128 text attributes are drawn.
 * Each test builds a scheme from the two counts and compares its depth, colour numbers, bold flags
 * or pairs with values worked out here. The shared helper follows an attribute from its look to
 * the pair's definition and back to the colours, so a pair numbered or defined wrongly shows up
 * even when the colour numbers are right.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "frontends/terminal/ColorScheme.h"

namespace kh::terminal {
namespace {

// The 256-colour entries nearest to the VGA text colours, worked out by hand: 0xAA is
// nearest the cube level 175, 0x55 nearest 95, and the greys fall on the grey ramp.
constexpr int kVga256[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                             240, 63, 83, 87, 203, 207, 227, 231};

// The cases sit on the limits. One pair for each of 128 attributes plus pair 0 makes 129, so 256
// colours with 128 pairs drop to Eight. Eight colours need 64 pairs, and with 63 no colour is
// used.
TEST(ColorScheme, DepthFollowsColoursAndPairs) {
    struct Case {
        int colors, pairs;
        ColorDepth depth;
    } cases[] = {
        {256, 65536, ColorDepth::Full}, {256, 129, ColorDepth::Full},
        {256, 128, ColorDepth::Eight},  {88, 7744, ColorDepth::Sixteen},
        {16, 256, ColorDepth::Sixteen}, {8, 64, ColorDepth::Eight},
        {8, 63, ColorDepth::None},      {0, 0, ColorDepth::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorScheme::For(c.colors, c.pairs).depth(), c.depth)
            << c.colors << " colours, " << c.pairs << " pairs";
}

// Bright colours have palette entries of their own here, so bold is not needed to mark them.
TEST(ColorScheme, FullPaletteIsTheFixedPartOfThe256) {
    const ColorScheme s = ColorScheme::For(256, 65536);
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(s.Foreground(c), kVga256[c]) << "colour " << c;
        EXPECT_FALSE(s.BoldFor(c));
    }
    for (int c = 0; c < 8; ++c) EXPECT_EQ(s.Background(c), kVga256[c]) << "colour " << c;
}

// VGA has blue in bit 0 and red in bit 2, ANSI the other way round: blue 1 becomes 4 and brown 6
// becomes 3, while green 2 stays. Bit 3, the bright bit, is untouched.
TEST(ColorScheme, AnsiNumberingSwapsBlueWithRedAndCyanWithBrown) {
    const ColorScheme sixteen = ColorScheme::For(16, 256);
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(sixteen.Foreground(c), expected[c]) << c;
    for (int c = 0; c < 8; ++c) EXPECT_EQ(sixteen.Background(c), expected[c]) << c;

    const ColorScheme eight = ColorScheme::For(8, 64);
    for (int c = 0; c < 16; ++c) {
        // With eight colours the bright bit moves into bold: colour 9 is drawn as 4 with bold.
        EXPECT_EQ(eight.Foreground(c), expected[c & 7]) << c;
        EXPECT_EQ(eight.BoldFor(c), c >= 8) << c;
    }
}

// Every attribute must come out in its own colours through the pair it is drawn with.
void ExpectEveryAttributeShown(const ColorScheme& s, int pairLimit) {
    std::map<int, PairColors> defined;
    for (const PairColors& p : s.Pairs()) {
        EXPECT_GT(p.pair, 0);
        EXPECT_LT(p.pair, pairLimit);
        // `emplace` refuses a number already present, which exposes a pair defined twice.
        EXPECT_TRUE(defined.emplace(p.pair, p).second) << "pair " << p.pair << " twice";
    }
    std::set<std::pair<int, int>> looks;
    // The low four bits are the foreground and the next three the background, so 0x1E is 14 on 1.
    // Bit 7 is left out, which gives 128 attributes.
    for (int a = 0; a < 128; ++a) {
        const CellLook look = s.Look(static_cast<std::uint8_t>(a));
        int fg = 7, bg = 0;  // pair 0, made grey on black
        if (look.pair != 0) {
            ASSERT_TRUE(defined.count(look.pair)) << "attribute " << a;
            fg = defined[look.pair].foreground;
            bg = defined[look.pair].background;
        } else {
            ASSERT_TRUE(s.usesPairZero()) << "attribute " << a << " uses pair 0";
        }
        EXPECT_EQ(fg, s.Foreground(a & 15)) << "attribute " << a;
        EXPECT_EQ(bg, s.Background(a >> 4)) << "attribute " << a;
        EXPECT_EQ(look.bold, s.BoldFor(a & 15)) << "attribute " << a;
        EXPECT_FALSE(look.reverse);
        // Bold belongs to the key because 0x01 and 0x09 may share a pair and differ only by it.
        looks.insert({look.pair, look.bold});
    }
    EXPECT_EQ(looks.size(), 128u) << "two attributes look the same";
}

// Eight foregrounds on eight backgrounds make 64 combinations. Grey on black takes pair 0, leaving
// 63 to define as 1 to 63.
TEST(ColorScheme, AllCombinationsFitIn64PairsWithPairZeroAsGreyOnBlack) {
    const ColorScheme s = ColorScheme::For(8, 64);
    EXPECT_TRUE(s.usesPairZero());
    EXPECT_EQ(s.Look(0x07).pair, 0);
    EXPECT_EQ(s.Pairs().size(), 63u);
    ExpectEveryAttributeShown(s, 64);
}

// Pair 0 is left alone, so 128 pairs have to fit in 1 to 128, hence the limit of 129.
TEST(ColorScheme, WideTerminalsGetAPairForEveryAttribute) {
    for (const ColorScheme& s : {ColorScheme::For(256, 65536), ColorScheme::For(16, 256)}) {
        EXPECT_FALSE(s.usesPairZero());
        EXPECT_EQ(s.Pairs().size(), 128u);
        ExpectEveryAttributeShown(s, 129);
    }
}

// Background 7 in 0x70 is shown by reverse, and foreground 15 in 0x0F by bold.
TEST(ColorScheme, WithoutColoursBoldMarksBrightAndReverseALitBackground) {
    const ColorScheme s = ColorScheme::For(0, 0);
    EXPECT_TRUE(s.Pairs().empty());
    EXPECT_TRUE(s.Look(0x0F).bold);
    EXPECT_FALSE(s.Look(0x07).bold);
    EXPECT_FALSE(s.Look(0x07).reverse);
    EXPECT_TRUE(s.Look(0x70).reverse);
}

}  // namespace
}  // namespace kh::terminal
