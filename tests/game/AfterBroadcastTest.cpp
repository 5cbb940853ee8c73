// After the broadcast: the sell price, the sale, the two random events, giving up, the end
// without fans and the chart offer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/random.h"
#include "game/phases.h"
#include "game/state.h"
#include "tests/game/EpisodeFixture.h"

namespace kh::test {
namespace {

// Plays the phase after the broadcast from a script of keys, then checks the screen, the game
// state and the number of random draws made. Each test puts the globals in place, picks a
// generator state whose coming draws are known, runs AfterBroadcast and reads rows and variables.
// Rows 9 to 11 hold the sale; whatever follows starts at row 12, with the chart offer last, so the
// expected row numbers depend on which earlier messages came. Seed has to come before Play, since
// Drew counts from the seeded state.
const std::string kChartOffer =
    "Haluatko nähdä käppyrät tyhjien/täysien kasettien hinnoista? (n/y)";
const std::string kGiveUpOffer =
    "Sulla menee nyt kuule aika perseelleen. Haluutko luovuttaa? (n/y)";
constexpr const char* kTaxi = "Euro-alvari tuhraantuu taxilla juhlimiseen!";
constexpr const char* kInflation = "Inhvalaatio syö vähäiset tulosi!";
constexpr const char* kGameOver = "Se leikki loppui nyt.";
constexpr const char* kNoBusiness = "Ilman Jarniksia ei pusinesta pyöritetä...";

// Any draw of random(80) but 0. Both events strike on 0, so this keeps either of them away while
// its draw is still used up.
constexpr Want kNoEvent{80, 1, 79};

// Starts each test where nothing extra happens: 3 fans keep the game going, 5 empty cassettes hold
// off the give-up offer, and without money no event is drawn. A test then changes what its own
// branch depends on.
class AfterTheBroadcast : public EpisodeTest {
  protected:
    void SetUp() override {
        EpisodeTest::SetUp();
        vuoro = 4;
        jarniksia = 3;
        kasseja = 5;
        kasetteja = 0;
        rahaa = 0;
        tyytyv = 100;
        plussa = 0;
        sini[1][0] = 128;  // sine term exactly 20
        // With zeroed prices a test can see that just this episode's entry was written.
        for (auto& row : vhinnat)
            for (auto& p : row) p = 0;
    }
    // Looks for a generator state whose next draws fall in the given ranges, in order. Each Want
    // is the argument of random, then the lowest and the highest result. The list may be longer
    // than the draws a run makes.
    void Seed(const std::vector<Want>& wants) {
        seed = StateWhere(wants);
        SetRandomState(seed);
    }
    // Compares the generator's state with the one `calls` draws after the seed, so a draw too many
    // shows as well as one too few, even when its result changed nothing on the screen.
    bool Drew(int calls) const { return RandomState() == Draws{seed}.After(calls); }
    int Play(const std::string& keys) {
        Keys(keys);
        return Run(AfterBroadcast);
    }
    // Rows from..from+count-1 run together, as text that wraps at the right edge reads.
    static std::string Flow(int from, int count) {
        std::string s;
        for (int r = from; r < from + count; ++r) s += Text(r);
        return s;
    }
    std::uint32_t seed = 0;
};

TEST_F(AfterTheBroadcast, PanelInLightBlueThenTheSale) {
    kasetteja = 7;
    Seed({{20, 5, 5}, kNoEvent, kNoEvent});  // 20 + 5 + 20 = 45
    ASSERT_EQ(Play("type 4\nkey enter\nkey n"), 0);
    EXPECT_TRUE(KeysUsedUp());

    EXPECT_EQ(Line(0), "");
    // The panel counts episodes from 1 while vuoro counts from 0, so 4 reads as 5.
    EXPECT_EQ(Line(1), "On menossa jakso nro.5/22");
    EXPECT_EQ(Line(3), "├─> Jarniksia: 3");
    EXPECT_EQ(Line(7), "└─> Rahaa: 0 eurosenttiä");
    EXPECT_EQ(Attr(0, 1), 9);
    EXPECT_EQ(Attr(0, 7), 9);
    EXPECT_EQ(Line(9), "Eletään aikaa lähetyksen jälkeen.");
    EXPECT_EQ(Attr(0, 9), 4);
    EXPECT_EQ(Line(10), "Montako kasettia myyt? (45Ec/kpl)");
    EXPECT_EQ(Line(11), "(0-7)==>4");
    EXPECT_EQ(Line(12), kChartOffer);
    for (int r = 10; r <= 12; ++r) EXPECT_EQ(Attr(0, r), 15) << r;

    EXPECT_EQ(kasetteja, 3);
    EXPECT_EQ(rahaa, 4 * 45);
    EXPECT_EQ(vhinnat[1][4], 45);
    // The phase does not move on to the next episode itself; vuoro changes here only as the mark
    // of an early end.
    EXPECT_EQ(vuoro, 4);
    EXPECT_TRUE(Drew(3));  // 180 cents: both events drawn
}

// The upper bound is the stock of full cassettes, 0, so the typed 3 does not count and the entry
// ends as 0.
TEST_F(AfterTheBroadcast, WithNoFullCassettesOnlyNothingCanBeSold) {
    Seed({{20, 0, 19}});
    ASSERT_EQ(Play("type 3\nkey enter\nkey n"), 0);
    EXPECT_EQ(Line(11), "(0-0)==>0");
    EXPECT_EQ(rahaa, 0);
    EXPECT_TRUE(Drew(1));  // no money, no events
}

// `price` is what the player is paid, at least 1. `stored` is what goes into vhinnat, without the
// bonus and without the clamp: a sum of -1 with a bonus of -21 sells at 1 but stores -1 + 21 = 20.
struct Sell {
    std::uint8_t phase;
    int base;  // random(20)
    std::int32_t plussa;
    std::int32_t price;
    std::int16_t stored;
};

class SellPrice : public AfterTheBroadcast, public ::testing::WithParamInterface<Sell> {};

// One cassette is sold, so the money afterwards is the price itself. With phase 22, base 0 and
// bonus -100 the sum is -74.67, cut to -74, and 26 is stored; rounding down would give -75 and 25,
// which that row would catch.
TEST_P(SellPrice, CurvePlusBonusTruncatedTowardZeroThenClamped) {
    const Sell& c = GetParam();
    sini[1][0] = c.phase;
    plussa = c.plussa;
    kasetteja = 1;
    // Of the prices below only 79 is above 50 and leads to an event draw; the second no-event want
    // is spare.
    Seed({{20, c.base, c.base}, kNoEvent, kNoEvent});
    ASSERT_EQ(Play("type 1\nkey enter\nkey n"), 0);
    EXPECT_EQ(Line(10), "Montako kasettia myyt? (" + std::to_string(c.price) + "Ec/kpl)");
    EXPECT_EQ(rahaa, c.price);
    EXPECT_EQ(vhinnat[1][4], c.stored);
    // An index off by one would show in the neighbouring episodes.
    EXPECT_EQ(vhinnat[1][3], 0);
    EXPECT_EQ(vhinnat[1][5], 0);
    EXPECT_EQ(plussa, c.plussa);
}

// price = trunc(20 + random(20) + 20 sin(phase pi / 256) + plussa); stored = that - plussa.
INSTANTIATE_TEST_SUITE_P(Curve, SellPrice,
                         ::testing::Values(Sell{128, 19, 20, 79, 59},  // 59 + 20: the highest
                                           Sell{0, 0, 0, 20, 20},      // the lowest without a bonus
                                           Sell{64, 7, -4, 37, 41},    // 27 + 14.1421 - 4 = 37.14
                                           Sell{22, 0, -16, 9, 25},    // 25.3343 - 16 = 9.33
                                           Sell{22, 0, -100, 1, 26},   // -74.67 -> -74, sold at 1
                                           Sell{0, 0, -20, 1, 20},     // exactly 0, clamped
                                           Sell{0, 0, -21, 1, 20},     // -1, clamped
                                           Sell{200, 3, -442, 1,
                                                36}));  // 23 + 12.6879 - 442 = -406.31

// `calls` counts the price draw too, so 1 means that no event was drawn.
struct Events {
    std::int32_t money;       // nothing is sold
    std::vector<Want> draws;  // after random(20)
    std::int32_t rahaaAfter;
    std::vector<std::string> lines;  // one per event; each waits for a key
    int calls;
};

class RandomEvents : public AfterTheBroadcast, public ::testing::WithParamInterface<Events> {};

// The taxi takes 50 when the money is above 50, then inflation halves what is left when that is
// above 150, dropping the half cent. From 201 the taxi leaves 151, and 151 / 2 gives 75. From 200
// it leaves exactly 150, so inflation is not even drawn: 2 calls, not 3.
TEST_P(RandomEvents, TaxiThenInflationOnTheMoneyLeft) {
    const Events& c = GetParam();
    rahaa = c.money;
    std::vector<Want> draws{{20, 0, 19}};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    Seed(draws);
    std::string keys = "key enter\n";
    for (std::size_t k = 0; k < c.lines.size(); ++k) keys += "wait 100\nkey k\n";
    ASSERT_EQ(Play(keys + "key n"), 0);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(Now(), 100u * c.lines.size());  // each event waited for its key
    EXPECT_EQ(rahaa, c.rahaaAfter);
    for (std::size_t k = 0; k < c.lines.size(); ++k)
        EXPECT_EQ(Line(12 + static_cast<int>(k)), c.lines[k]);
    EXPECT_EQ(Line(12 + static_cast<int>(c.lines.size())), kChartOffer);
    EXPECT_TRUE(Drew(c.calls));
}

INSTANTIATE_TEST_SUITE_P(
    Guards, RandomEvents,
    ::testing::Values(Events{50, {}, 50, {}, 1},  // exactly 50 is safe: no draw
                      Events{51, {{80, 0, 0}}, 1, {kTaxi}, 2}, Events{51, {kNoEvent}, 51, {}, 2},
                      Events{150, {kNoEvent}, 150, {}, 2},  // not above 150: one draw
                      Events{151, {kNoEvent, {80, 0, 0}}, 75, {kInflation}, 3},
                      Events{301, {kNoEvent, {80, 0, 0}}, 150, {kInflation}, 3},
                      Events{201, {{80, 0, 0}, {80, 0, 0}}, 75, {kTaxi, kInflation}, 3},
                      Events{200, {{80, 0, 0}}, 150, {kTaxi}, 2},
                      Events{1000, {kNoEvent, kNoEvent}, 1000, {}, 3}));

// Giving up is left in the state as money -1 and 50 added to vuoro: episode 3 becomes 53.
struct GiveUp {
    std::int32_t money, kasseja, kasetteja, vuoro;
    const char* answer;  // the key for the offer, nullptr when it must not come
    std::int32_t rahaaAfter, vuoroAfter;
};

class GivingUp : public AfterTheBroadcast, public ::testing::WithParamInterface<GiveUp> {};

// The offer needs less than 10 cents, no empty and no full cassettes, and an episode before index
// 21. The rows take the limits from both sides: 9 cents bring it and 10 do not, episode 20 does
// and 21 does not.
TEST_P(GivingUp, OfferedOnlyWhenBrokeAndOutOfStockBeforeTheLastEpisode) {
    const GiveUp& c = GetParam();
    rahaa = c.money;
    kasseja = c.kasseja;
    kasetteja = c.kasetteja;
    vuoro = c.vuoro;
    Seed({{20, 0, 19}});
    std::string keys = "key enter\n";
    // No key is scripted for an offer that must not come; if it came after all, it would take the
    // n meant for the chart.
    if (c.answer) keys += std::string("key ") + c.answer + "\n";
    ASSERT_EQ(Play(keys + "key n"), 0);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(rahaa, c.rahaaAfter);
    EXPECT_EQ(vuoro, c.vuoroAfter);
    if (c.answer)
        EXPECT_TRUE(Flow(12, 2).starts_with(kGiveUpOffer + kChartOffer)) << Flow(12, 2);
    else
        EXPECT_EQ(Line(12), kChartOffer);
}

INSTANTIATE_TEST_SUITE_P(
    Offer, GivingUp,
    ::testing::Values(GiveUp{5, 0, 0, 3, "y", -1, 53}, GiveUp{9, 0, 0, 20, "y", -1, 70},
                      GiveUp{5, 0, 0, 3, "Y", 5, 3},  // only the lower-case y
                      GiveUp{0, 0, 0, 3, "n", 0, 3}, GiveUp{0, 0, 0, 3, "enter", 0, 3},
                      GiveUp{10, 0, 0, 3, nullptr, 10, 3}, GiveUp{5, 1, 0, 3, nullptr, 5, 3},
                      GiveUp{5, 0, 1, 3, nullptr, 5, 3},  // one full cassette kept
                      GiveUp{5, 0, 0, 21, nullptr, 5, 21}));

// `ends` tells whether the two closing lines come. Without them `vuoroAfter` can still be 50
// higher, when the player gave up.
struct NoFans {
    std::int32_t fans, vuoro, money, kasseja;
    const char* giveUp;  // the answer to the give-up offer, nullptr when none is made
    bool ends;
    std::int32_t vuoroAfter;
};

class WithoutFans : public AfterTheBroadcast, public ::testing::WithParamInterface<NoFans> {};

// Without fans the game ends and vuoro goes up by 50, except in the last episode, 21. Giving up
// has already added the 50: episode 5 becomes 55, and the end that follows must leave it there
// instead of making it 105.
TEST_P(WithoutFans, TheGameEndsOnceUnlessItIsTheLastEpisode) {
    const NoFans& c = GetParam();
    jarniksia = c.fans;
    vuoro = c.vuoro;
    rahaa = c.money;
    kasseja = c.kasseja;
    Seed({{20, 0, 19}, kNoEvent, kNoEvent});
    std::string keys = "key enter\n";
    if (c.giveUp) keys += std::string("key ") + c.giveUp + "\n";
    ASSERT_EQ(Play(keys + "key n"), 0);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(vuoro, c.vuoroAfter);
    const std::string after = c.ends ? std::string(kGameOver) : "";
    if (c.giveUp) {
        // The give-up question ends no line.
        EXPECT_TRUE(Flow(12, 2).starts_with(kGiveUpOffer + after)) << Flow(12, 2);
        if (c.ends) {
            // The question and the first closing line are 65 + 21 characters together and spill
            // into row 13, so the second closing line lands on row 14.
            EXPECT_EQ(Line(14), kNoBusiness);
            EXPECT_EQ(Line(15), kChartOffer);
        }
    } else if (c.ends) {
        EXPECT_EQ(Line(12), kGameOver);
        EXPECT_EQ(Line(13), kNoBusiness);
        EXPECT_EQ(Line(14), kChartOffer);
    } else {
        EXPECT_EQ(Line(12), kChartOffer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WithoutFans,
    ::testing::Values(NoFans{0, 5, 100, 5, nullptr, true, 55},
                      NoFans{0, 0, 100, 5, nullptr, true, 50},
                      NoFans{0, 21, 100, 5, nullptr, false, 21},
                      NoFans{1, 5, 100, 5, nullptr, false, 5},
                      // Giving up with no fans: both lines, and the mark goes on once.
                      NoFans{0, 5, 5, 0, "y", true, 55}, NoFans{0, 5, 5, 0, "n", true, 55},
                      NoFans{1, 5, 5, 0, "y", false, 55}));

struct Chart {
    std::int32_t vuoro, fans, money, kasseja;
    const char* giveUp;
    std::int32_t vuoroAfter;
    int last;  // the last episode on the chart
};

class ChartOffer : public AfterTheBroadcast, public ::testing::WithParamInterface<Chart> {};

TEST_P(ChartOffer, ShowsEpisodesZeroToThisOneAfterAnyEnd) {
    const Chart& c = GetParam();
    vuoro = c.vuoro;
    jarniksia = c.fans;
    rahaa = c.money;
    kasseja = c.kasseja;
    // With every price at 60, an episode past the last one would show bars if the chart drew it.
    // The limit must also survive an end mark: after giving up in episode 3 vuoro is 53, yet the
    // bars stop at 3.
    for (int j = 0; j < kEpisodes; ++j) vhinnat[0][j] = vhinnat[1][j] = 60;
    Seed({{20, 19, 19}, kNoEvent, kNoEvent});  // this episode sells at 59: rows 1..48
    std::string keys = "key enter\n";
    if (c.giveUp) keys += std::string("key ") + c.giveUp + "\n";
    ASSERT_EQ(Play(keys + "key y\nkey x"), 0);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(vuoro, c.vuoroAfter);
    EXPECT_TRUE(Line(0).starts_with("60 ───")) << Line(0);
    for (int j = 0; j < kEpisodes; ++j) {
        const bool drawn = j <= c.last;
        // Each episode takes three columns, the buy bar at 6 + 3j and the sell bar right beside
        // it, so episode 4 uses 18 and 19.
        EXPECT_EQ(Char(6 + 3 * j, 48) == 219 && Attr(6 + 3 * j, 48) == 12, drawn) << j;
        EXPECT_EQ(Char(7 + 3 * j, 48) == 219 && Attr(7 + 3 * j, 48) == 9, drawn) << j;
    }
    const int sell = 7 + 3 * c.last;  // this episode's sell bar stops below the top row
    // The price 59 reaches row 1 only, which leaves the line of the 60 mark visible above the bar.
    EXPECT_EQ(Char(sell, 0), 196);
    EXPECT_EQ(Char(sell, 1), 219);
}

INSTANTIATE_TEST_SUITE_P(
    Episodes, ChartOffer,
    ::testing::Values(Chart{4, 3, 100, 5, nullptr, 4, 4}, Chart{0, 3, 100, 5, nullptr, 0, 0},
                      Chart{21, 3, 100, 5, nullptr, 21, 21},
                      Chart{21, 0, 100, 5, nullptr, 21, 21},  // no end in the last episode
                      Chart{3, 3, 5, 0, "y", 53, 3},          // after giving up
                      Chart{6, 0, 100, 5, nullptr, 56, 6},    // after losing the fans
                      Chart{9, 0, 5, 0, "y", 59, 9}));

// The chart would take the top row, so an empty row 0 and the question still on row 12 show that
// it was not drawn.
TEST_F(AfterTheBroadcast, AnUpperCaseYDoesNotShowTheChart) {
    Seed({{20, 0, 19}});
    ASSERT_EQ(Play("key enter\nkey Y"), 0);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(Line(12), kChartOffer);
    EXPECT_EQ(Line(0), "");
}

}  // namespace
}  // namespace kh::test
