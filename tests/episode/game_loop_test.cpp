// The episode loop with all three phases: 22 episodes of scripted play, prices and money
// worked out from the generator's rule, episode by episode.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/random.h"
#include "game/GameLoop.h"
#include "game/state.h"
#include "tests/episode/EpisodeFixture.h"

namespace kh::test {
namespace {

constexpr std::uint32_t kSeed = 4242;
constexpr std::int32_t kStartMoney = 1000000;

// The run the script below makes: every episode buys 3 cassettes, gives 15 cents of cola to
// each of the 3 fans (satisfaction stays 100, nobody comes or goes), presses at ticks 10 and
// 70 (+20), sells nothing and declines the chart. With this much money every guarded draw is
// made: random(15), random(10), random(80) before, random(20), random(80), random(80) after.
struct Expected {
    std::string keys;
    std::vector<std::int16_t> buy, sell;
    std::vector<std::int32_t> moneyAfter;
};

Expected Work(int episodes, bool chartAtTheEnd) {
    Expected e;
    Draws d{kSeed};
    int phase0 = d.Next(256);
    int phase1 = d.Next(256);
    const int step0 = d.Next(45) + 5;
    const int step1 = d.Next(45) + 5;
    const double pi = 3.141592653589793;
    std::int32_t money = kStartMoney;
    for (int k = 0; k < episodes; ++k) {
        phase0 = (phase0 + step0) % 256;
        phase1 = (phase1 + step1) % 256;
        const int buy = static_cast<int>(d.Next(15) + 10 + 15 * std::sin(phase0 * pi / 256));
        e.buy.push_back(static_cast<std::int16_t>(buy));
        money -= 3 * buy + 3 * 15;
        if (d.Next(10) == 0) money -= 1;
        if (d.Next(80) == 0) money -= 100;
        const int sell = static_cast<int>(d.Next(20) + 20 + 20 * std::sin(phase1 * pi / 256));
        e.sell.push_back(static_cast<std::int16_t>(sell));
        e.keys += "type 3\nkey enter\ntype 15\nkey enter\nkey k\n";
        e.keys += "key r\nwait 180\nkey a\nwait 1200\nkey b\nwait 300\nkey enter\n";
        if (d.Next(80) == 0) {
            money -= 50;
            e.keys += "key t\n";
        }
        if (d.Next(80) == 0) {
            money /= 2;
            e.keys += "key i\n";
        }
        e.moneyAfter.push_back(money);
        e.keys += chartAtTheEnd && k == episodes - 1 ? "key y\nkey x\n" : "key n\n";
    }
    return e;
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
    const Expected e = Work(kEpisodes, true);
    Start(e.keys);
    int played = 0;
    ASSERT_EQ(Run([&] {
                  while (vuoro < kEpisodes) {
                      PlayEpisode();
                      ++played;
                      EXPECT_EQ(rahaa, e.moneyAfter[played - 1]) << "episode " << played;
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
        EXPECT_EQ(vhinnat[0][j], e.buy[j]) << j;
        EXPECT_EQ(vhinnat[1][j], e.sell[j]) << j;
    }
    // The chart of the last episode: every pair of bars, in the bottom row whenever the
    // price reaches 12.
    for (int j = 0; j < kEpisodes; ++j) {
        EXPECT_EQ(Char(6 + 3 * j, 48) == 219, e.buy[j] >= 12) << j;
        EXPECT_EQ(Char(7 + 3 * j, 48), 219) << j;  // sell prices are 20 or more
    }
}

TEST_F(EpisodeLoop, TheLastEpisodeOpensWithItsTitleInYellowAndThePanelInLightCyan) {
    const Expected e = Work(kEpisodes - 1, false);
    Start(e.keys);
    // The script ends at the purchase of the last episode.
    ASSERT_EQ(Run([] {
                  while (vuoro < kEpisodes) PlayEpisode();
              }),
              kOutOfKeysStatus);
    EXPECT_EQ(vuoro, kEpisodes - 1);
    EXPECT_EQ(Line(0, 0, 50), "Jakson nimi: Crysalis - Käännekohta");
    EXPECT_EQ(Attr(0, 0), 15);
    for (int c = 13; c < 35; ++c) EXPECT_EQ(Attr(c, 0), 14) << c;
    EXPECT_EQ(Line(2, 0, 50), "On menossa jakso nro.22/22");
    EXPECT_EQ(Line(3, 0, 50), "Sinulla on:");
    EXPECT_EQ(Line(4, 0, 50), "├─> Jarniksia: 3");
    EXPECT_EQ(Line(7, 0, 50), "├─> Täysiä kasetteja: " + std::to_string(3 * (kEpisodes - 1)));
    EXPECT_EQ(Line(8, 0, 50), "└─> Rahaa: " + std::to_string(e.moneyAfter.back()) + " eurosenttiä");
    for (int r = 2; r <= 8; ++r) EXPECT_EQ(Attr(0, r), 11) << r;
    EXPECT_EQ(Line(10, 0, 50), "Eletään aikaa _ennen_ lähetystä.");
    EXPECT_EQ(Attr(0, 10), 4);
    EXPECT_TRUE(Line(11, 0, 50).starts_with("Montako kasettia ostat? (")) << Line(11);
}

}  // namespace
}  // namespace kh::test
