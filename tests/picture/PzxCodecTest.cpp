// The PZX body and header rules, worked out by hand.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "picture/PzxCodec.h"
#include "tests/picture/PictureFiles.h"

namespace kh::test {
namespace {

// One body and what decoding it must give. `used` counts body bytes consumed, not pixels, so a
// decoder that reads on into `between` is caught even when its pixels are right.
struct DecodeCase {
    std::string name;
    unsigned width, height;
    Bytes body;
    Bytes between;  // bytes after the body, before the palette
    Bytes pixels;
    std::size_t used;
    // Besides being an expected result, this picks the way the test decodes: true hands over the
    // bare body, false wraps it in a whole file.
    bool ranOut = false;
    bool overran = false;
};

// Test lists show the case by its name, not as raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

// Parentheses, not braces: braces would be taken as a list of two elements.
Bytes Repeat(int value, std::size_t count) {
    return Bytes(count, static_cast<std::uint8_t>(value));
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// 64000 pixels of 7: 1015 runs of 63 (bytes 255, 7) and one of 55 (bytes 247, 7).
Bytes FullSheetBody() {
    Bytes b;
    // 1015 x 63 + 55 = 64000 pixels, and 1016 runs of two bytes make the 2032 bytes the table
    // expects to be used.
    for (int i = 0; i < 1015; ++i) b.insert(b.end(), {255, 7});
    b.insert(b.end(), {247, 7});
    return b;
}

std::vector<DecodeCase> DecodeCases() {
    // A byte above 192 starts a run of (byte - 192) pixels and the next byte is its value,
    // whatever that is: 196, 8 gives four 8s, and 193, 193 gives a single 193. Bytes up to 192 are
    // pixels themselves.
    return {
        {"ByteOf192IsALiteral", 2, 1, Of({192, 5}), {}, Of({192, 5}), 2},
        {"RunOfOneHolds192", 2, 1, Of({193, 192, 7}), {}, Of({192, 7}), 3},
        {"ByteOf255GivesSixtyThreeZeros", 63, 1, Of({255, 0}), {}, Repeat(0, 63), 2},
        {"SixtyThreeZerosThenALiteral",
         64,
         1,
         Of({255, 0, 9}),
         {},
         Concat({Repeat(0, 63), Of({9})}),
         3},
        {"HighValueOnlyAsRun", 2, 1, Of({193, 250, 193, 193}), {}, Of({250, 193}), 4},
        {"RunGoesOnIntoTheNextRow", 3, 2, Of({1, 196, 8, 2}), {}, Of({1, 8, 8, 8, 8, 2}), 4},
        {"OnePixelPicture", 1, 1, Of({42}), {}, Of({42}), 1},
        {"FullSheet320x200", 320, 200, FullSheetBody(), {}, Repeat(7, 64000), 2032},
        {"BytesAfterTheBodyAreNotRead", 2, 1, Of({3, 4}), Of({200, 9, 9}), Of({3, 4}), 2},
        {"ShortBodyFillsWith255", 4, 1, Of({5}), {}, Of({5, 255, 255, 255}), 1, true},
        {"RunWithoutValueRepeats255", 4, 1, Of({6, 194}), {}, Of({6, 255, 255, 255}), 2, true},
        {"EmptyBodyIsAll255", 3, 1, {}, {}, Repeat(255, 3), 0, true},
        {"RunPastTheLastPixelIsCut", 3, 1, Of({1, 200, 9}), {}, Of({1, 9, 9}), 3, false, true},
    };
}

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, WholeFileDecodesAsWorkedOut) {
    const DecodeCase& c = GetParam();
    // Short bodies are tested on the body alone: in a file the palette would follow.
    const bool shortBody = c.ranOut;
    pzx::BodyResult r;
    // No expected picture holds 0xAA, so a pixel that DecodeBody leaves unwritten shows up in the
    // comparison.
    Bytes pixels(c.width * c.height, 0xAA);
    if (shortBody) {
        r = pzx::DecodeBody(c.body, pixels);
    } else {
        const Bytes file = FileOf(HeaderOf(c.width, c.height), c.body, c.between);
        const pzx::Decoded d = pzx::DecodeFile(file);
        ASSERT_TRUE(d.header.Usable());
        EXPECT_EQ(d.header.width, c.width);
        EXPECT_EQ(d.header.height, c.height);
        EXPECT_EQ(d.palette, RampPalette());
        // The palette is found from the end of the file, so bytes in between don't disturb it:
        // with three of them after a two-byte body the file has 4 + 2 + 3 + 768 = 777 bytes and
        // the offset is 9.
        EXPECT_EQ(d.paletteOffset, static_cast<long long>(file.size()) - 768);
        // Cases that run out never reach this branch, which leaves an overrun as the one expected
        // reason for not being clean.
        EXPECT_EQ(d.Clean(), !c.overran);
        pixels = d.pixels;
        r = d.body;
    }
    EXPECT_EQ(pixels, c.pixels);
    EXPECT_EQ(r.bytesUsed, c.used);
    EXPECT_EQ(r.ranOut, c.ranOut);
    EXPECT_EQ(r.overran, c.overran);
}

// The lambda's result becomes part of the test's name, so case names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pzx, DecodeTable, ::testing::ValuesIn(DecodeCases()),
                         [](const auto& param) { return param.param.name; });

struct HeaderCase {
    Bytes bytes;
    unsigned width, height;
    bool usable;
};

TEST(PzxHeader, SizesAndTheLimitOf65535Pixels) {
    // Each size is stored less one, low byte first: 0x3F, 0x01 is 319, so the width is 320, and
    // 0xC7 is 199, so the height is 200.
    const HeaderCase cases[] = {
        {Of({0, 0, 0, 0}), 1, 1, true},
        {Of({0x3F, 0x01, 0xC7, 0x00}), 320, 200, true},
        {Of({0xFE, 0xFF, 0, 0}), 65535, 1, true},
        {Of({0xFE, 0x00, 0xFF, 0x00}), 255, 256, true},   // 65,280
        {Of({0xFF, 0x00, 0xFF, 0x00}), 256, 256, false},  // 65,536: 0 in 16 bits
        {Of({0xFF, 0xFF, 0x00, 0x00}), 65536, 1, false},  // the width itself wraps to 0
        {Of({0xFF, 0xFF, 0xFF, 0xFF}), 65536, 65536, false},
        {Of({0x3F, 0x01, 0xCC, 0x00}), 320, 205, false},  // 65,600 would wrap to 64
    };
    for (const HeaderCase& c : cases) {
        const pzx::Header h = pzx::ReadHeader(c.bytes);
        EXPECT_TRUE(h.complete);
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
        EXPECT_EQ(h.Usable(), c.usable) << c.width << " x " << c.height;
    }
    // Four zero bytes are a good 1 x 1 header, so the refusal here can come from nothing but the
    // missing length.
    for (std::size_t n = 0; n < 4; ++n)
        EXPECT_FALSE(pzx::ReadHeader(Bytes(n, 0)).Usable()) << n << " header bytes";
}

TEST(PzxPalette, ComesFromTheLast768BytesAndAShortFileIsPaddedInFront) {
    Bytes file(1000, 1);
    // 251 divides neither 256 nor 768, so a palette read from a shifted position can't match by
    // chance; the 1s in front must not appear in it.
    for (int i = 0; i < 768; ++i) file[232 + i] = static_cast<std::uint8_t>(i % 251);
    const pzx::Palette p = pzx::PaletteFromTail(Bytes(file.end() - 768, file.end()));
    for (int i = 0; i < 768; ++i) ASSERT_EQ(p[i], i % 251) << i;

    // Three bytes fill 765 to 767, the last entry, and everything before them is 0.
    const pzx::Palette shortOne = pzx::PaletteFromTail(Of({9, 8, 7}));
    for (int i = 0; i < 765; ++i) ASSERT_EQ(shortOne[i], 0) << i;
    EXPECT_EQ(shortOne[765], 9);
    EXPECT_EQ(shortOne[766], 8);
    EXPECT_EQ(shortOne[767], 7);
}

// Bodies worked out by hand: each maximal stretch of one value costs, for runs of up to 63,
// two bytes a run, except that one or two pixels of 0..192 are cheaper as literals.
struct EncodeCase {
    Bytes pixels;
    Bytes body;
};

TEST(PzxEncode, ShortestBodiesForHandWorkedRows) {
    // Values above 192 cost two bytes even when single, since a bare 193 would read as the start
    // of a run. After a full run of 63 the rest is judged afresh: 65 zeros leave two literals, 66
    // leave a run of three (195, 0).
    const EncodeCase cases[] = {
        {Of({5}), Of({5})},
        {Of({192}), Of({192})},
        {Of({193}), Of({193, 193})},
        {Of({255, 255}), Of({194, 255})},
        {Of({7, 7}), Of({7, 7})},
        {Of({7, 7, 7}), Of({195, 7})},
        {Concat({Repeat(0, 63)}), Of({255, 0})},
        {Concat({Repeat(0, 64)}), Of({255, 0, 0})},
        {Concat({Repeat(0, 65)}), Of({255, 0, 0, 0})},
        {Concat({Repeat(0, 66)}), Of({255, 0, 195, 0})},
        {Concat({Repeat(200, 64)}), Of({255, 200, 193, 200})},
        {Of({1, 2, 2, 3, 3, 3, 250}), Of({1, 2, 2, 195, 3, 193, 250})},
        {Of({9, 9, 9, 9, 1, 9, 9, 9, 9}), Of({196, 9, 1, 196, 9})},
    };
    for (const EncodeCase& c : cases) {
        EXPECT_EQ(pzx::EncodeBody(c.pixels), c.body) << "pixels: " << c.pixels.size();
        Bytes back(c.pixels.size());
        const pzx::BodyResult r = pzx::DecodeBody(pzx::EncodeBody(c.pixels), back);
        EXPECT_EQ(back, c.pixels);
        // The flags are needed beside the pixels: a body that stops early is filled up with 255,
        // which would look right for a picture that ends in 255s.
        EXPECT_FALSE(r.ranOut || r.overran);
    }
}

TEST(PzxEncode, WholeFileLayout) {
    const Bytes pixels = Of({1, 1, 1, 200, 0, 0});
    const Bytes file = pzx::EncodePzx(3, 2, pixels, RampPalette());
    EXPECT_EQ(file, FileOf(Of({2, 0, 1, 0}), Of({195, 1, 193, 200, 0, 0})));
    // One stream across the rows: six pixels of 5 in three rows are a single run.
    EXPECT_EQ(pzx::EncodePzx(2, 3, Repeat(5, 6), RampPalette()),
              FileOf(Of({1, 0, 2, 0}), Of({198, 5})));
}

TEST(PzxEncode, RefusesSizesOutsideTheFormat) {
    EXPECT_THROW(pzx::EncodePzx(0, 1, {}, RampPalette()), std::invalid_argument);
    // The pixel count agrees with 256 x 256 here, so the refusal is for the size alone; the next
    // line has a good size with one pixel too few.
    EXPECT_THROW(pzx::EncodePzx(256, 256, Bytes(65536), RampPalette()), std::invalid_argument);
    EXPECT_THROW(pzx::EncodePzx(2, 2, Bytes(3), RampPalette()), std::invalid_argument);
    EXPECT_NO_THROW(pzx::EncodePzx(65535, 1, Bytes(65535), RampPalette()));
}

TEST(PzxEncode, RandomPicturesComeBackUnchanged) {
    // The seed is fixed and the standard defines this generator's sequence, so a failing round can
    // be repeated.
    std::mt19937 rng(20261222);
    for (int round = 0; round < 200; ++round) {
        // At most 90 x 40 = 3600 pixels, well inside the format's limit.
        const auto width = static_cast<unsigned>(1 + rng() % 90);
        const auto height = static_cast<unsigned>(1 + rng() % 40);
        Bytes pixels(width * height);
        // Few distinct values and long stretches, so runs of every length occur.
        const int values = 1 + static_cast<int>(rng() % 6);
        std::uint8_t v = 0;
        for (auto& p : pixels) {
            // A new value is drawn for about one pixel in eight. Multiples of 51, or one more,
            // fall on both sides of 192: 153 can be a literal, while 204 must be a run. The
            // largest sum, 255 + 1, becomes 0 in the cast.
            if (rng() % 8 == 0) v = static_cast<std::uint8_t>(rng() % values * 51 + rng() % 2);
            p = v;
        }
        pzx::Palette palette{};
        for (auto& b : palette) b = static_cast<std::uint8_t>(rng());
        const pzx::Decoded d = pzx::DecodeFile(pzx::EncodePzx(width, height, pixels, palette));
        ASSERT_TRUE(d.Clean());
        ASSERT_EQ(d.pixels, pixels);
        ASSERT_EQ(d.palette, palette);
    }
}

}  // namespace
}  // namespace kh::test
