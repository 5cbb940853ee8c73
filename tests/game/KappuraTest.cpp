// The price chart: scale, legend and bars over the chart picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/OldConsole.h"
#include "game/Kappura.h"
#include "game/state.h"
#include "tests/game/EpisodeFixture.h"

namespace kh::test {
namespace {

constexpr std::uint8_t kBlock = 219;
constexpr std::uint8_t kLine = 196;

// Starts each test from prices of 0, which draw no bar, so the bars on screen can come only from
// prices the test sets itself.
class PriceChart : public EpisodeTest {
  protected:
    void SetUp() override {
        EpisodeTest::SetUp();
        for (auto& row : vhinnat)
            for (auto& p : row) p = 0;
        // With vuoro at 0 only episode 0 is drawn, so its two bars stand alone in columns 6 and 7.
        vuoro = 0;
    }
    // What a cell shows where no bar is drawn: the scale line on rows 0, 4, ..., 48 (columns
    // 0..78), else the picture.
    static bool ShowsBackground(int column, int row) {
        // Rows 0 to 48 give labels 60 down to 12, always two digits, so label[column] stays in
        // range for columns 0 and 1. Column 79 lies past the scale line and falls through to the
        // picture check.
        if (row % 4 == 0 && column < 79) {
            const std::string label = std::to_string(60 - row);
            const std::uint8_t want = column < 2    ? static_cast<std::uint8_t>(label[column])
                                      : column == 2 ? ' '
                                                    : kLine;
            return Char(column, row) == want && Attr(column, row) == 15;
        }
        // The chart's top left cell is picture pixel (240, 60), one pixel to a cell.
        const std::uint8_t p = Pixel(240 + column, 60 + row);
        return Char(column, row) == PixelChar(p) && Attr(column, row) == PixelAttr(p);
    }
    static bool ShowsBar(int column, int row, int colour) {
        return Char(column, row) == kBlock && Attr(column, row) == colour;
    }
};

TEST_F(PriceChart, ScaleAndLegendOverThePicture) {
    // A price of 11 would start at row 60 - 11 = 49, just below the last chart row, 48.
    vhinnat[0][0] = 11;  // too low to show
    vhinnat[1][0] = -3;
    Keys("wait 500\nkey x");
    ASSERT_EQ(Run(Kappura), 0);
    EXPECT_EQ(Now(), 500u);  // it waits for the key
    EXPECT_TRUE(KeysUsedUp());

    for (int k = 0; k <= 12; ++k) {
        std::string scale = std::to_string(60 - 4 * k) + " ──";
        for (int n = 0; n < 74; ++n) scale += "─";
        EXPECT_EQ(Text(4 * k, 0, 79), scale) << "row " << 4 * k;
    }
    // Row 49 is left out because the legend covers part of it.
    for (int r = 0; r < 49; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_TRUE(ShowsBackground(c, r)) << c << "," << r;

    EXPECT_EQ(Text(49, 54, 78), "██ - Tyhjät  ██ - Täydet");
    // Each colour run takes in the two blocks and the blank after them; the white label starts at
    // the dash.
    for (int c = 54; c < 57; ++c) EXPECT_EQ(Attr(c, 49), 12) << c;
    for (int c = 57; c < 67; ++c) EXPECT_EQ(Attr(c, 49), 15) << c;
    for (int c = 67; c < 70; ++c) EXPECT_EQ(Attr(c, 49), 9) << c;
    for (int c = 70; c < 78; ++c) EXPECT_EQ(Attr(c, 49), 15) << c;
    EXPECT_TRUE(ShowsPicture(240, 109, 0, 49, 54, 1));
    EXPECT_TRUE(ShowsPicture(318, 109, 78, 49, 2, 1));
}

// The tops are 60 - price held to 0..49: 39 gives 21, 75 gives -15 and so 0, and -5 gives 65 and
// so 49.
struct Bars {
    std::int16_t buy, sell;
    int buyTop, sellTop;  // first filled row (0-based); 49 for none
};

class BarHeights : public PriceChart, public ::testing::WithParamInterface<Bars> {};

TEST_P(BarHeights, APriceFillsRowsFromTheBottomUp) {
    const Bars& c = GetParam();
    vhinnat[0][0] = c.buy;
    vhinnat[1][0] = c.sell;
    Keys("key x");
    ASSERT_EQ(Run(Kappura), 0);
    for (int r = 0; r < 49; ++r) {
        // A top of 49 is never reached by r, so the whole column must then show the background.
        if (r >= c.buyTop)
            EXPECT_TRUE(ShowsBar(6, r, 12)) << "buy, row " << r;
        else
            EXPECT_TRUE(ShowsBackground(6, r)) << "buy, row " << r;
        if (r >= c.sellTop)
            EXPECT_TRUE(ShowsBar(7, r, 9)) << "sell, row " << r;
        else
            EXPECT_TRUE(ShowsBackground(7, r)) << "sell, row " << r;
        EXPECT_TRUE(ShowsBackground(8, r)) << "gap, row " << r;
        EXPECT_TRUE(ShowsBackground(9, r)) << "next episode, row " << r;
    }
}

// A price p fills 1-based rows 61 - p .. 49, that is 0-based 60 - p .. 48.
INSTANTIATE_TEST_SUITE_P(Prices, BarHeights,
                         ::testing::Values(Bars{12, 39, 48, 21}, Bars{39, 12, 21, 48},
                                           Bars{60, 11, 0, 49}, Bars{75, -5, 0, 49},
                                           Bars{59, 13, 1, 47}, Bars{0, 61, 49, 0},
                                           Bars{-100, 32767, 49, 0}));

struct Episodes {
    std::int32_t vuoro;
    int last;  // the last episode drawn
};

class EpisodesShown : public PriceChart, public ::testing::WithParamInterface<Episodes> {};

TEST_P(EpisodesShown, ZeroToTheEpisodeVuoroStandsFor) {
    const Episodes& c = GetParam();
    // Every episode gets a visible price, so vuoro alone decides which bars appear.
    for (auto& row : vhinnat)
        for (auto& p : row) p = 13;  // two cells each: 0-based rows 47 and 48
    vuoro = c.vuoro;
    Keys("key x");
    ASSERT_EQ(Run(Kappura), 0);
    EXPECT_EQ(vuoro, c.vuoro);
    for (int j = 0; j < kEpisodes; ++j) {
        // An episode takes three columns, buy, sell and a gap: episode 7 has 27, 28 and 29.
        const int buy = 6 + 3 * j;
        // Rows 45 and 46 lie just above the two filled ones, so a bar drawn too tall fails as
        // well.
        for (int r = 45; r < 49; ++r) {
            const bool filled = j <= c.last && r >= 47;
            EXPECT_EQ(ShowsBar(buy, r, 12), filled) << "episode " << j << " row " << r;
            EXPECT_EQ(ShowsBar(buy + 1, r, 9), filled) << "episode " << j << " row " << r;
            if (!filled) {
                EXPECT_TRUE(ShowsBackground(buy, r));
                EXPECT_TRUE(ShowsBackground(buy + 1, r));
            }
            EXPECT_TRUE(ShowsBackground(buy + 2, r));
        }
    }
}

// In these cases a vuoro from 50 up stands for the episode 50 lower, as 57 does for 7, while 40 is
// held at 21.
INSTANTIATE_TEST_SUITE_P(Vuoro, EpisodesShown,
                         ::testing::Values(Episodes{0, 0}, Episodes{7, 7}, Episodes{57, 7},
                                           Episodes{21, 21}, Episodes{71, 21}, Episodes{50, 0},
                                           Episodes{40, 21}));

}  // namespace
}  // namespace kh::test
