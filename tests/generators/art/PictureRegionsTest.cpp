// The picture sheets: every region the game draws from holds a picture of its own, the
// landscape layers wrap without a jump, and every colour shows on screen as it was drawn.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/generators/art/DataFiles.h"

namespace kh::test {
namespace {

struct Region {
    std::string name;
    int x, y, w, h;
};

// Every rectangle the game takes from the main sheet.
std::vector<Region> MainSheetRegions() {
    std::vector<Region> r;
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 10; ++k)
            r.push_back({"title tile " + std::to_string(10 * row + k), 30 * k, 30 * row, 30, 30});
    for (int a = 0; a < 8; ++a)
        r.push_back({"figure frame " + std::to_string(a), 30 * a, 60, 30, 50});
    r.push_back({"chart background", 240, 60, 80, 50});
    for (int n = 0; n < 4; ++n)
        r.push_back({"recording frame " + std::to_string(n), 160 + 30 * (n % 2), 110 + 20 * (n / 2),
                     30, 20});
    r.push_back({"score background", 240, 110, 80, 49});
    r.push_back({"far layer", 0, 120, 160, 40});
    r.push_back({"near layer", 0, 160, 320, 40});
    return r;
}

class Sheets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        main_ = new pzx::Decoded(DataPicture("GFX.PZX"));
        stones_ = new pzx::Decoded(DataPicture("GFX2.PZX"));
    }
    static void TearDownTestSuite() {
        delete main_;
        delete stones_;
    }
    static std::uint8_t At(const pzx::Decoded& d, int x, int y) {
        return d.pixels[static_cast<std::size_t>(y) * d.header.width + x];
    }
    static std::array<int, 3> Colour(const pzx::Decoded& d, std::uint8_t index) {
        return {d.palette[3 * index], d.palette[3 * index + 1], d.palette[3 * index + 2]};
    }
    // The distinct palette colours (not indexes) in a rectangle.
    static std::set<std::array<int, 3>> Colours(const pzx::Decoded& d, const Region& r) {
        std::set<std::array<int, 3>> out;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) out.insert(Colour(d, At(d, x, y)));
        return out;
    }
    // Share of the rectangle's pixels that are not black.
    static double Coverage(const pzx::Decoded& d, const Region& r) {
        int lit = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (Colour(d, At(d, x, y)) != std::array<int, 3>{0, 0, 0}) ++lit;
        return lit / double(r.w * r.h);
    }
    static int DifferentPixels(const pzx::Decoded& d, const Region& a, const Region& b) {
        int n = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x)
                if (Colour(d, At(d, a.x + x, a.y + y)) != Colour(d, At(d, b.x + x, b.y + y))) ++n;
        return n;
    }
    static pzx::Decoded* main_;
    static pzx::Decoded* stones_;
};

pzx::Decoded* Sheets::main_ = nullptr;
pzx::Decoded* Sheets::stones_ = nullptr;

TEST_F(Sheets, HaveTheSizesTheGameStepsThrough) {
    EXPECT_TRUE(main_->Clean());
    EXPECT_EQ(main_->header.width, 320u);
    EXPECT_EQ(main_->header.height, 200u);
    EXPECT_TRUE(stones_->Clean());
    EXPECT_EQ(stones_->header.width, 320u);
    EXPECT_EQ(stones_->header.height, 40u);
}

TEST_F(Sheets, EveryRegionHoldsAPicture) {
    std::vector<Region> all = MainSheetRegions();
    for (const Region& r : all) {
        SCOPED_TRACE(r.name);
        EXPECT_GE(Colours(*main_, r).size(), 4u);
        EXPECT_GT(Coverage(*main_, r), 0.15);
    }
    for (int s = 0; s < 8; ++s) {
        const Region r{"stone " + std::to_string(s), 40 * s, 0, 40, 40};
        SCOPED_TRACE(r.name);
        EXPECT_GE(Colours(*stones_, r).size(), 4u);
        EXPECT_GT(Coverage(*stones_, r), 0.15);
    }
}

TEST_F(Sheets, AnimationFramesMoveFromOneToTheNext) {
    const std::vector<Region> all = MainSheetRegions();
    // Title tiles 0..19, figure frames 20..27 (looping), recording frames 29..32 (looping).
    for (int i = 0; i + 1 < 20; ++i) {
        SCOPED_TRACE(all[i].name);
        EXPECT_GT(DifferentPixels(*main_, all[i], all[i + 1]), 0);
    }
    for (int i = 0; i < 8; ++i) {
        const Region& a = all[20 + i];
        const Region& b = all[20 + (i + 1) % 8];
        SCOPED_TRACE(a.name);
        const int changed = DifferentPixels(*main_, a, b);
        // Odd steps interlace a frame with the next: they move, but only a part of them.
        EXPECT_GT(changed, 0);
        EXPECT_LT(changed, a.w * a.h / 5);
    }
    for (int n = 0; n < 4; ++n) {
        const Region& a = all[29 + n];
        SCOPED_TRACE(a.name);
        EXPECT_GT(DifferentPixels(*main_, a, all[29 + (n + 1) % 4]), 0);
    }
}

TEST_F(Sheets, StonesAreEachTheirOwn) {
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b) {
            SCOPED_TRACE("stones " + std::to_string(a) + " and " + std::to_string(b));
            const Region ra{"", 40 * a, 0, 40, 40}, rb{"", 40 * b, 0, 40, 40};
            EXPECT_GT(DifferentPixels(*stones_, ra, rb), 40 * 40 / 5);
            EXPECT_NE(Colours(*stones_, ra), Colours(*stones_, rb));
        }
}

// A layer's window steps one column a frame and, past its last start, jumps back to column
// 0. Without a jump, the picture at 0 is the one at the last start moved on by one column.
TEST_F(Sheets, LandscapeLayersWrapWithoutAJump) {
    struct Layer {
        const char* name;
        int y, lastStart;
    };
    for (const Layer& l : {Layer{"near", 160, 240}, Layer{"far", 120, 80}}) {
        SCOPED_TRACE(l.name);
        int mismatches = 0;
        for (int row = 0; row < 40; ++row)
            for (int col = 0; col < 79; ++col)
                if (At(*main_, col, l.y + row) != At(*main_, l.lastStart + 1 + col, l.y + row))
                    ++mismatches;
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(Sheets, NearLayerLetsTheFarOneShowThrough) {
    int clear = 0;
    for (int y = 160; y < 200; ++y)
        for (int x = 0; x < 320; ++x) clear += At(*main_, x, y) == 0;
    // The sky above the street is open, the street itself is not.
    EXPECT_GT(clear, 320 * 40 / 4);
    EXPECT_LT(clear, 320 * 40 * 3 / 4);
    for (int x = 0; x < 320; ++x) EXPECT_NE(At(*main_, x, 199), 0) << "column " << x;
}

// The game matches each palette colour to a shade cell; the colours the sheets use are ones a
// cell shows exactly, and never by a space (which shows its background alone).
TEST_F(Sheets, EveryColourUsedIsOneATextCellShows) {
    static constexpr int kText[16][3] = {
        {0, 0, 0},    {0, 0, 43},   {0, 43, 0},   {0, 43, 43},  {43, 0, 0},   {43, 0, 43},
        {43, 21, 0},  {43, 43, 43}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    std::set<std::uint8_t> used(main_->pixels.begin(), main_->pixels.end());
    used.insert(stones_->pixels.begin(), stones_->pixels.end());
    for (std::uint8_t index : used) {
        const auto c = Colour(*main_, index);
        int best = 10000, bestShade = -1;
        for (int n = 0; n < 5; ++n)
            for (int m = 0; m < 16; ++m)
                for (int k = 0; k < 8; ++k) {
                    int d = 0;
                    for (int t = 0; t < 3; ++t)
                        d += std::abs(c[t] / 4 - (kText[m][t] * (5 - n) / 5 + kText[k][t] * n / 5));
                    if (d < best) {
                        best = d;
                        bestShade = n;
                    }
                }
        SCOPED_TRACE("palette index " + std::to_string(index));
        EXPECT_EQ(best, 0);
        EXPECT_LT(bestShade, 4);
    }
}

}  // namespace
}  // namespace kh::test
