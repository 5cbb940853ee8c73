// Before the broadcast: the buy price, the two entries and their bounds, the fans' mood,
// the small losses and the filling of cassettes.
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

// Runs the phase before the broadcast on scripted keys and compares the screen, money, fans,
// cassettes and count of random draws with values worked out by hand. Each test sets the globals,
// seeds the generator so that the coming draws are known, and plays BeforeBroadcast up to its
// closing key. The draws come in the order price, joining fans if the top mood band asks for them,
// market, kiosk, and a list of wants has to keep that order. Messages start at row 5, under the
// two entries, with the mood line first.
constexpr const char* kContent = "Kolan määrään ollaan yleisesti ottaen tyytyväisiä.";
constexpr const char* kOneJoins = "Kolajakelusi houkuttaa paikalle uuden jarniksen.";
constexpr const char* kTwoJoin = "Kuuluisa kolajakelusi houkuttaa paikalle kaksi uutta jarnista!";
constexpr const char* kManyJoin =
    "Maankuulu kolajakelusi houkuttaa paikalle monta uutta jarnista!!!";
constexpr const char* kOneLeaves = "Pihin kolapolitiikkasi takia yksi jarnis lähtee!";
constexpr const char* kLastLeaves = "Liian vähän kolaa! Viimeinenkin jarnis lähtee!";
constexpr const char* kLastTwoLeave = "Liian vähän kolaa! Viimeisetkin jarnikset lähtevät!";
constexpr const char* kPairLeaves = "Liian vähän kolaa! Pari jarnista hylkää sinut!";
constexpr const char* kMarket = "Hukkasit euron marketissa!";
constexpr const char* kKiosk = "Hukkasit euro-sibeliuksen kipsalla!";
constexpr const char* kShortfall = "Työvoimasi röyhtäilee tyhjän panttina!";

// Draws that strike nothing: no market loss, no kiosk loss.
constexpr Want kNoMarketLoss{10, 1, 9};
// Used up only when more than 100 cents are left once the market has had its turn.
constexpr Want kNoKioskLoss{80, 1, 79};

// Set so that a run with 15 cents of cola stays quiet: the mood remains at 100, 20 empty cassettes
// are enough for the 3 fans, and the money is high enough for both losses to be drawn.
class BeforeTheBroadcast : public EpisodeTest {
  protected:
    void SetUp() override {
        EpisodeTest::SetUp();
        vuoro = 0;
        jarniksia = 3;
        kasseja = 20;
        kasetteja = 0;
        rahaa = 1000;
        tyytyv = 100;
        plussa = 0;
        // Phase 0 takes the sine term out of the price and leaves 10 plus the draw.
        sini[0][0] = 0;
        for (auto& row : vhinnat)
            for (auto& p : row) p = 0;
    }
    // Seeds the generator so that its draws come out as wanted.
    void Seed(const std::vector<Want>& wants) {
        seed = StateWhere(wants);
        SetRandomState(seed);
    }
    // The generator has been called exactly `calls` times since the seed.
    ::testing::AssertionResult Drew(int calls) const {
        // On a mismatch the states after 0 to 9 draws are tried in turn, so that the failure can
        // name the real count.
        if (RandomState() == Draws{seed}.After(calls)) return ::testing::AssertionSuccess();
        for (int k = 0; k < 10; ++k)
            if (RandomState() == Draws{seed}.After(k))
                return ::testing::AssertionFailure() << k << " draws, not " << calls;
        return ::testing::AssertionFailure() << "an unknown number of draws";
    }
    int Play(const std::string& keys) {
        Keys(keys);
        return Run(BeforeBroadcast);
    }
    std::uint32_t seed = 0;
};

TEST_F(BeforeTheBroadcast, PromptsInOrderAndEndsWithAKeyWait) {
    sini[0][0] = 0;
    Seed({{15, 0, 0}, kNoMarketLoss, kNoKioskLoss});  // price 10 + 0 + 0
    // The last key comes only after a wait of 400, and the clock must have moved that far: the
    // phase has to hold its screen until a key is pressed.
    ASSERT_EQ(Play("type 3\nkey enter\ntype 15\nkey enter\nwait 400\nkey x"), 0);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(Now(), 400u);

    EXPECT_EQ(Line(0), "Eletään aikaa _ennen_ lähetystä.");
    for (int c = 0; c < 32; ++c) EXPECT_EQ(Attr(c, 0), 4) << c;
    EXPECT_EQ(Line(1), "Montako kasettia ostat? (10Ec/kpl)");
    // The bound is what the money can buy: 1000 / 10 = 100.
    EXPECT_EQ(Line(2), "(0-100)==>3");
    EXPECT_EQ(Line(3), "Paljonko rahaa per jarnis panostat kolaan?");
    // The 970 cents left would pay 323 for each of the 3 fans, but the entry stops at 20.
    EXPECT_EQ(Line(4), "(0-20)==>15");
    EXPECT_EQ(Line(5), kContent);
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(Attr(0, row), 15) << row;
    EXPECT_EQ(Attr(10, 2), 15);  // the typed number too
    EXPECT_EQ(Line(6), "");

    EXPECT_EQ(vhinnat[0][0], 10);
    EXPECT_EQ(rahaa, 1000 - 3 * 10 - 3 * 15);
    EXPECT_EQ(tyytyv, 100);
    EXPECT_EQ(jarniksia, 3);
    // Three empties are bought and the three fans fill three, so the count ends where it began.
    EXPECT_EQ(kasseja, 20 + 3 - 3);
    EXPECT_EQ(kasetteja, 3);
    EXPECT_TRUE(Drew(3));
}

struct Price {
    std::uint8_t phase;
    int base;  // random(15)
    std::int32_t price;
};

class BuyPrice : public BeforeTheBroadcast, public ::testing::WithParamInterface<Price> {};

// The sum is cut, not rounded: phase 127 gives 10 + 14.9989 = 24.9989 and a price of 24. The
// prices run from 10 to 10 + 14 + 15 = 39.
TEST_P(BuyPrice, FollowsTheCurveAndIsStoredForTheEpisode) {
    const Price& c = GetParam();
    // Episode 6 has a neighbour on either side, which lets the checks below see a price stored at
    // the wrong index.
    vuoro = 6;
    rahaa = 100;
    sini[0][0] = c.phase;
    // After 45 cents of cola 55 are left: no kiosk draw.
    Seed({{15, c.base, c.base}, kNoMarketLoss});
    // Cola at 15 keeps the mood at 100; a mood in the top band would put a random(3) between the
    // two seeded draws.
    ASSERT_EQ(Play("key enter\ntype 15\nkey enter\nkey x"), 0);
    EXPECT_EQ(Line(1), "Montako kasettia ostat? (" + std::to_string(c.price) + "Ec/kpl)");
    // Whole cassettes only: at a price of 39 the bound is 100 / 39 = 2.
    EXPECT_EQ(Line(2), "(0-" + std::to_string(100 / c.price) + ")==>0");
    EXPECT_EQ(vhinnat[0][6], c.price);
    EXPECT_EQ(vhinnat[0][5], 0);
    EXPECT_EQ(vhinnat[0][7], 0);
    EXPECT_TRUE(Drew(2));
}

// price = trunc(10 + random(15) + 15 sin(phase * pi / 256)).
INSTANTIATE_TEST_SUITE_P(
    Curve, BuyPrice,
    ::testing::Values(Price{0, 0, 10},      // sine term exactly 0: the lowest price
                      Price{128, 14, 39},   // exactly 15 on top of 24: the highest
                      Price{22, 0, 14},     // 15 sin(22 pi/256) = 4.0007
                      Price{64, 3, 23},     // 13 + 10.6066
                      Price{192, 7, 27},    // 17 + 10.6066
                      Price{255, 14, 24},   // 24 + 0.1841
                      Price{127, 0, 24}));  // 10 + 14.9989, truncated

struct Bounds {
    std::int32_t rahaa, jarniksia;
    const char* buy;  // keys of the purchase
    std::int32_t bought;
    const char* buyLine;
    const char* colaLine;  // the cola entry, left empty
};

class EntryBounds : public BeforeTheBroadcast, public ::testing::WithParamInterface<Bounds> {};

// The purchase is bounded by money / price, the cola by the money left divided among the fans, at
// most 20 each. From 100 cents with 3 fans, 5 cassettes at 10 leave 50, and 50 / 3 gives 16.
TEST_P(EntryBounds, PurchaseByMoneyAndColaByMoneyPerFan) {
    const Bounds& c = GetParam();
    rahaa = c.rahaa;
    jarniksia = c.jarniksia;
    tyytyv = 115;  // no cola keeps the fans content
    sini[0][0] = 0;
    // None of the rows has more than 100 cents, so the kiosk want is spare here.
    Seed({{15, 0, 0}, kNoMarketLoss, kNoKioskLoss});  // price 10
    ASSERT_EQ(Play(std::string(c.buy) + "\nkey enter\nkey enter\nkey x"), 0);
    EXPECT_EQ(Line(2), c.buyLine);
    EXPECT_EQ(Line(4), c.colaLine);
    EXPECT_EQ(kasseja, 20 + c.bought - c.jarniksia);
    EXPECT_EQ(rahaa, c.rahaa - 10 * c.bought);
    EXPECT_EQ(tyytyv, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Money, EntryBounds,
    ::testing::Values(Bounds{100, 3, "", 0, "(0-10)==>0", "(0-20)==>0"},
                      // 9 cents do not buy one cassette at 10; 9 / 3 = 3 cents a fan.
                      Bounds{9, 3, "", 0, "(0-0)==>0", "(0-3)==>0"},
                      // 60 is not above 20 x 3, so 20; 59 is, so 59 / 3.
                      Bounds{60, 3, "", 0, "(0-6)==>0", "(0-20)==>0"},
                      Bounds{59, 3, "", 0, "(0-5)==>0", "(0-19)==>0"},
                      // The cola bound uses the money left after the purchase.
                      Bounds{100, 3, "type 4", 4, "(0-10)==>4", "(0-20)==>0"},
                      Bounds{100, 3, "type 5", 5, "(0-10)==>5", "(0-16)==>0"},
                      Bounds{100, 1, "type 9", 9, "(0-10)==>9", "(0-10)==>0"},
                      Bounds{100, 3, "type 10", 10, "(0-10)==>10", "(0-0)==>0"}));

// `cola` is what each fan gets, and the mood moves by cola - 15. `joiners` also chooses the
// seeding, with -1 for the bands that make no such draw.
struct Mood {
    std::int32_t tyytyvBefore, cola, fansBefore;
    const char* message;
    std::int32_t fansAfter;
    int joiners;  // random(3) when the top band draws it, else -1
};

class Satisfaction : public BeforeTheBroadcast, public ::testing::WithParamInterface<Mood> {};

// Up to a mood of 90 two fans leave, from 91 to 95 one; 96 to 104 changes nothing; 105 to 109
// brings one, 110 to 124 two, and from 125 on three plus random(3). With a draw of 2, 3 fans
// become 3 + 3 + 2 = 8. A single fan at 90 leaves 0 behind, not -1.
TEST_P(Satisfaction, BandsDecideWhoJoinsAndWhoLeaves) {
    const Mood& c = GetParam();
    tyytyv = c.tyytyvBefore;
    jarniksia = c.fansBefore;
    // The joiners' draw sits between the price and the market. Wanting it in the other bands would
    // shift the ranges, so that the market's would fall on the kiosk's draw.
    if (c.joiners >= 0)
        Seed({{15, 0, 14}, {3, c.joiners, c.joiners}, kNoMarketLoss, kNoKioskLoss});
    else
        Seed({{15, 0, 14}, kNoMarketLoss, kNoKioskLoss});
    ASSERT_EQ(Play("key enter\ntype " + std::to_string(c.cola) + "\nkey enter\nkey x"), 0);
    // The mood is not clamped at either end: 400 becomes 405 and -500 becomes -515.
    EXPECT_EQ(tyytyv, c.tyytyvBefore + c.cola - 15);
    EXPECT_EQ(Line(5), c.message);
    EXPECT_EQ(Line(6), "");
    EXPECT_EQ(jarniksia, c.fansAfter);
    // Every fan left fills one of the 20 empty cassettes.
    EXPECT_EQ(kasetteja, c.fansAfter);
    EXPECT_EQ(kasseja, 20 - c.fansAfter);
    // Cola is paid for the fans who were there before anyone joined or left.
    EXPECT_EQ(rahaa, 1000 - c.fansBefore * c.cola);
    EXPECT_TRUE(Drew(c.joiners >= 0 ? 4 : 3));
    EXPECT_TRUE(KeysUsedUp());
}

INSTANTIATE_TEST_SUITE_P(Bands, Satisfaction,
                         ::testing::Values(Mood{100, 15, 3, kContent, 3, -1},   // stays 100
                                           Mood{101, 10, 3, kContent, 3, -1},   // 96
                                           Mood{99, 20, 3, kContent, 3, -1},    // 104
                                           Mood{100, 20, 3, kOneJoins, 4, -1},  // 105
                                           Mood{104, 20, 3, kOneJoins, 4, -1},  // 109
                                           Mood{105, 20, 3, kTwoJoin, 5, -1},   // 110
                                           Mood{119, 20, 3, kTwoJoin, 5, -1},   // 124
                                           Mood{120, 20, 3, kManyJoin, 6, 0},  // 125: 3 + random(3)
                                           Mood{400, 20, 3, kManyJoin, 8, 2},
                                           Mood{100, 10, 3, kOneLeaves, 2, -1},  // 95
                                           Mood{100, 6, 3, kOneLeaves, 2, -1},   // 91
                                           Mood{100, 5, 1, kLastLeaves, 0, -1},  // 90
                                           Mood{100, 5, 2, kLastTwoLeave, 0, -1},
                                           Mood{100, 5, 3, kPairLeaves, 1, -1},
                                           Mood{100, 0, 12, kPairLeaves, 10, -1},  // 85
                                           Mood{-500, 0, 4, kPairLeaves, 2, -1}));

// `calls` includes the price draw, so 1 means that neither loss was drawn.
struct Losses {
    std::int32_t money;       // after the purchase and the cola, both 0
    std::vector<Want> draws;  // after random(15)
    std::int32_t rahaaAfter;
    const char* rows[3];  // rows 6..8
    int calls;
};

class SmallLosses : public BeforeTheBroadcast, public ::testing::WithParamInterface<Losses> {};

// The market takes 1 cent if there is more than 1, then the kiosk takes 100 if more than 100 is
// left. From 102 that gives 101 and then 1. From 101 the market loss leaves 100 and the kiosk is
// not drawn, while without that loss it is.
TEST_P(SmallLosses, StrikeOnlyWhenTheMoneyCanBearThem) {
    const Losses& c = GetParam();
    rahaa = c.money;
    // No cola takes 15 off the mood, so 115 lands on 100, where the fans stay content and no
    // joiners are drawn.
    tyytyv = 115;
    std::vector<Want> draws{{15, 0, 14}};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    Seed(draws);
    ASSERT_EQ(Play("key enter\nkey enter\nkey x"), 0);
    EXPECT_EQ(rahaa, c.rahaaAfter);
    EXPECT_EQ(Line(5), kContent);
    // When both losses strike, an empty row stands between them and the kiosk line is on row 8;
    // alone it is on row 6.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Line(6 + k), c.rows[k]) << "row " << 6 + k;
    EXPECT_TRUE(Drew(c.calls));
}

INSTANTIATE_TEST_SUITE_P(
    Guards, SmallLosses,
    ::testing::Values(
        Losses{1, {}, 1, {"", "", ""}, 1},  // 1 cent: no draw at all
        Losses{2, {{10, 0, 0}}, 1, {kMarket, "", ""}, 2},
        Losses{2, {kNoMarketLoss}, 2, {"", "", ""}, 2},
        Losses{100, {kNoMarketLoss}, 100, {"", "", ""}, 2},    // 100 is not above 100
        Losses{101, {{10, 0, 0}}, 100, {kMarket, "", ""}, 2},  // and after the loss it is 100
        Losses{101, {kNoMarketLoss, {80, 0, 0}}, 1, {kKiosk, "", ""}, 3},
        Losses{102, {{10, 0, 0}, {80, 0, 0}}, 1, {kMarket, "", kKiosk}, 3},
        Losses{500, {kNoMarketLoss, kNoKioskLoss}, 500, {"", "", ""}, 3}));

struct Filling {
    std::int32_t fans, empties;
    std::int32_t full, emptiesAfter;
    bool shortfall;
};

class Production : public BeforeTheBroadcast, public ::testing::WithParamInterface<Filling> {};

// The number filled is the smaller of fans and empties: 12 fans with 10 empties fill 10 and leave
// none. The complaint comes when there are more fans than empties, so 3 fans with exactly 3 do not
// cause it.
TEST_P(Production, EachFanFillsOneEmptyCassette) {
    const Filling& c = GetParam();
    jarniksia = c.fans;
    kasseja = c.empties;
    // Starting from 5 full cassettes shows that the phase adds to the stock instead of setting it.
    kasetteja = 5;
    Seed({{15, 0, 14}, kNoMarketLoss, kNoKioskLoss});
    ASSERT_EQ(Play("key enter\ntype 15\nkey enter\nkey x"), 0);
    EXPECT_EQ(kasetteja, 5 + c.full);
    EXPECT_EQ(kasseja, c.emptiesAfter);
    EXPECT_EQ(jarniksia, c.fans);
    EXPECT_EQ(Line(6), c.shortfall ? kShortfall : "");
}

INSTANTIATE_TEST_SUITE_P(Cassettes, Production,
                         ::testing::Values(Filling{3, 10, 3, 7, false}, Filling{3, 3, 3, 0, false},
                                           Filling{12, 10, 10, 0, true}, Filling{3, 0, 0, 0, true},
                                           Filling{1, 1, 1, 0, false}));

// The filling counts the fans left once the mood has been settled. Counted before that, the 2 fans
// would take the full cassettes from 1 to 3 and the empties from 4 to 2.
TEST_F(BeforeTheBroadcast, WhenTheLastFansLeaveNothingIsFilled) {
    jarniksia = 2;
    kasseja = 4;
    kasetteja = 1;
    Seed({{15, 0, 14}, kNoMarketLoss, kNoKioskLoss});
    ASSERT_EQ(Play("key enter\ntype 5\nkey enter\nkey x"), 0);  // 100 + 5 - 15 = 90
    EXPECT_EQ(Line(5), kLastTwoLeave);
    EXPECT_EQ(jarniksia, 0);
    EXPECT_EQ(kasetteja, 1);
    EXPECT_EQ(kasseja, 4);
}

}  // namespace
}  // namespace kh::test
