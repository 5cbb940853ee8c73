// The episode loop with all three phases: 22 episodes of scripted play, prices and money
// against a table worked out for one seed, episode by episode.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/random.h"
#include "game/GameLoop.h"
#include "game/state.h"
#include "tests/game/EpisodeFixture.h"

namespace kh::test {
namespace {

constexpr std::uint32_t kSeed = 4242;
constexpr std::int32_t kStartMoney = 1000000;

// The run the script below makes: every episode buys 3 cassettes, gives 15 cents of cola to
// each of the 3 fans (satisfaction stays 100, nobody comes or goes), presses at ticks 10 and
// 70 (+20), sells nothing and declines the chart. With this much money every guarded draw is
// made: random(15), random(10), random(80) before, random(20), random(80), random(80) after.
//
// Worked from seed 4242: the curves start at phases 212 and 23 with steps 42 and 40. In the
// first episode the buy phase is 254 and random(15) gives 12: 12 + 10 + 15 sin(254 pi / 256)
// = 22.37, so 22; the sell phase is 63 and random(20) gives 3: 3 + 20 + 20 sin(63 pi / 256) =
// 36.96, so 36. The money pays 3 x 22 + 3 x 15 = 111: 999889. The market loss (1 cent) strikes
// in episodes 16, 17 and 19; no kiosk loss, taxi or inflation comes.
struct Episode {
    std::int16_t buy, sell;
    std::int32_t moneyAfter;
};
constexpr Episode kEpisodesOfSeed4242[kEpisodes] = {
    {22, 36, 999889}, {19, 52, 999787}, {30, 42, 999652}, {31, 40, 999514}, {28, 45, 999385},
    {30, 28, 999250}, {22, 37, 999139}, {16, 41, 999046}, {26, 44, 998923}, {28, 39, 998794},
    {28, 45, 998665}, {20, 37, 998560}, {24, 45, 998443}, {27, 39, 998317}, {26, 49, 998194},
    {28, 58, 998064}, {32, 53, 997922}, {30, 28, 997787}, {18, 40, 997687}, {17, 41, 997591},
    {24, 48, 997474}, {24, 42, 997357},
};

// The keys of `episodes` episodes, with the chart looked at after the last one or not.
std::string ScriptOf(int episodes, bool chartAtTheEnd) {
    std::string keys;
    for (int k = 0; k < episodes; ++k) {
        keys += "type 3\nkey enter\ntype 15\nkey enter\nkey k\n";
        keys += "key r\nwait 180\nkey a\nwait 1200\nkey b\nwait 300\nkey enter\n";
        keys += chartAtTheEnd && k == episodes - 1 ? "key y\nkey x\n" : "key n\n";
    }
    return keys;
}

class EpisodeLoop : public EpisodeTest {
  protected:
    void Start(const std::string& keys) {
        Keys(keys);
        SetRandomState(kSeed);
        NewGame();
        rahaa = kStartMoney;
    }
};

TEST_F(EpisodeLoop, TwentyTwoEpisodesThenTheChartOfThemAll) {
    Start(ScriptOf(kEpisodes, true));
    int played = 0;
    ASSERT_EQ(Run([&] {
                  while (vuoro < kEpisodes) {
                      PlayEpisode();
                      ++played;
                      EXPECT_EQ(rahaa, kEpisodesOfSeed4242[played - 1].moneyAfter)
                          << "episode " << played;
                  }
              }),
              0);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(played, kEpisodes);
    EXPECT_EQ(vuoro, kEpisodes);
    EXPECT_EQ(jarniksia, 3);
    EXPECT_EQ(tyytyv, 100);
    EXPECT_EQ(kasseja, 10);
    EXPECT_EQ(kasetteja, 3 * kEpisodes);
    EXPECT_EQ(plussa, 20);
    for (int j = 0; j < kEpisodes; ++j) {
        EXPECT_EQ(vhinnat[0][j], kEpisodesOfSeed4242[j].buy) << j;
        EXPECT_EQ(vhinnat[1][j], kEpisodesOfSeed4242[j].sell) << j;
    }
    // The chart of the last episode: every pair of bars, in the bottom row whenever the
    // price reaches 12.
    for (int j = 0; j < kEpisodes; ++j) {
        EXPECT_EQ(Char(6 + 3 * j, 48) == 219, kEpisodesOfSeed4242[j].buy >= 12) << j;
        EXPECT_EQ(Char(7 + 3 * j, 48), 219) << j;  // sell prices are 20 or more
    }
}

TEST_F(EpisodeLoop, TheLastEpisodeOpensWithItsTitleInYellowAndThePanelInLightCyan) {
    Start(ScriptOf(kEpisodes - 1, false));
    // The script ends at the purchase of the last episode.
    ASSERT_EQ(Run([] {
                  while (vuoro < kEpisodes) PlayEpisode();
              }),
              headless::kOutOfKeysStatus);
    EXPECT_EQ(vuoro, kEpisodes - 1);
    EXPECT_EQ(Line(0, 0, 50), "Jakson nimi: Crysalis - Käännekohta");
    EXPECT_EQ(Attr(0, 0), 15);
    for (int c = 13; c < 35; ++c) EXPECT_EQ(Attr(c, 0), 14) << c;
    EXPECT_EQ(Line(2, 0, 50), "On menossa jakso nro.22/22");
    EXPECT_EQ(Line(3, 0, 50), "Sinulla on:");
    EXPECT_EQ(Line(4, 0, 50), "├─> Jarniksia: 3");
    EXPECT_EQ(Line(7, 0, 50), "├─> Täysiä kasetteja: " + std::to_string(3 * (kEpisodes - 1)));
    EXPECT_EQ(Line(8, 0, 50),
              "└─> Rahaa: " + std::to_string(kEpisodesOfSeed4242[kEpisodes - 2].moneyAfter) +
                  " eurosenttiä");
    for (int r = 2; r <= 8; ++r) EXPECT_EQ(Attr(0, r), 11) << r;
    EXPECT_EQ(Line(10, 0, 50), "Eletään aikaa _ennen_ lähetystä.");
    EXPECT_EQ(Attr(0, 10), 4);
    EXPECT_TRUE(Line(11, 0, 50).starts_with("Montako kasettia ostat? (")) << Line(11);
}

}  // namespace
}  // namespace kh::test
