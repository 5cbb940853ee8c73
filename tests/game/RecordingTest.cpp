// The recording: the timing of the two presses, the track and the animation, the verdict,
// and the sell price the bonus leads to.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/random.h"
#include "game/phases.h"
#include "game/state.h"
#include "tests/game/EpisodeFixture.h"

namespace kh::test {
namespace {

constexpr std::uint8_t kLight = 176;  // "░"
constexpr std::uint8_t kFull = 219;   // "█"

struct Take {
    const char* name;
    // The ready key is read at 0 and tick m looks for a key at 20 (m - 1), so a key due at
    // W after the one before is taken by the first tick whose time has reached it.
    const char* keys;
    int start, end, ignored;  // ticks that took the start, the end and a further key, 0: none
    std::int32_t plussa;      // after the verdict
    const char* verdict[2];
    std::int32_t fans;  // from 3
    int frame;          // the animation frame left on screen
    std::uint8_t phase;
    int base;  // random(20)
    std::int32_t price;
    std::int16_t stored;
};

class TheRecording : public EpisodeTest, public ::testing::WithParamInterface<Take> {
  protected:
    void SetUp() override {
        EpisodeTest::SetUp();
        vuoro = 2;
        jarniksia = 3;
        kasseja = 5;
        kasetteja = 2;
        rahaa = 0;
        tyytyv = 100;
        plussa = 0;
        for (auto& row : vhinnat)
            for (auto& p : row) p = 0;
    }
};

TEST_P(TheRecording, TimesThePressesAndGradesTheTape) {
    const Take& c = GetParam();
    sini[1][0] = c.phase;
    // No taxi and no inflation, whatever the money after the sale.
    const std::uint32_t seed = StateWhere({{20, c.base, c.base}, {80, 1, 79}, {80, 1, 79}});
    SetRandomState(seed);
    Keys(std::string(c.keys) + "\nwait 2000\ntype 2\nkey enter\nkey n");
    WatchScreens();
    ASSERT_EQ(Run(Recording), 0);

    // 79 ticks of 20 ms; the generator is not used.
    EXPECT_EQ(Now(), 79u * 20u);
    EXPECT_EQ(RandomState(), seed);

    // Before the ready key: the instructions and the two marks.
    ASSERT_FALSE(Shows().empty());
    const Shown& ready = Shows().front();
    EXPECT_EQ(ready.time, 0u);
    // The last screen of the run, before the verdict clears it.
    const Shown& run = Shows().back();
    for (int m = 1; m <= 79; ++m) {
        const bool pressed = m == c.start || m == c.end;
        const bool recording = c.start != 0 && m > c.start && (c.end == 0 || m < c.end);
        const std::uint8_t ch = pressed || recording ? kFull : kLight;
        const std::uint8_t attr = pressed ? 15 : 4;
        EXPECT_EQ(run.Char(m - 1, 3), ch) << "tick " << m;
        EXPECT_EQ(run.Attr(m - 1, 3), attr) << "tick " << m;
    }
    EXPECT_EQ(run.Char(79, 3), ' ');
    const int fx = 160 + 30 * (c.frame % 2), fy = 110 + 20 * (c.frame / 2);
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 30; ++j) {
            const std::uint8_t p = Pixel(fx + j, fy + i);
            ASSERT_EQ(run.Char(25 + j, 30 + i), PixelChar(p)) << j << "," << i;
            ASSERT_EQ(run.Attr(25 + j, 30 + i), PixelAttr(p)) << j << "," << i;
        }

    EXPECT_EQ(plussa, c.plussa);
    EXPECT_EQ(jarniksia, c.fans);
    EXPECT_EQ(Line(0), "");
    EXPECT_EQ(Line(3), "Syntyneiden kasettien laatu:");
    EXPECT_EQ(Line(4), c.verdict[0]);
    EXPECT_EQ(Line(5), c.verdict[1]);
    EXPECT_EQ(Line(6), "");
    EXPECT_EQ(Attr(0, 4), 15);
    EXPECT_EQ(Line(30), "");  // the animation went with the clearing

    // The sale that follows, below the verdict.
    ASSERT_EQ(Run(AfterBroadcast), 0);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(Line(16, 0, 50), "Montako kasettia myyt? (" + std::to_string(c.price) + "Ec/kpl)");
    EXPECT_EQ(vhinnat[1][2], c.stored);
    EXPECT_EQ(rahaa, 2 * c.price);
    EXPECT_EQ(kasetteja, 0);
}

// The sell price is trunc(20 + random(20) + 20 sin(phase pi / 256) + plussa), clamped to 1.
INSTANTIATE_TEST_SUITE_P(
    Presses, TheRecording,
    ::testing::Values(
        // 10 - 0 + 10 - 0 = +20; 20 + 19 + 20 + 20 = 79, the highest price.
        Take{"Perfect",
             "key r\nwait 180\nkey a\nwait 1200\nkey b",
             10,
             70,
             0,
             20,
             {"Laatunauhoitus! Nämä myyvät noin hintaan +20/kpl!", "(normaalihintaan nähden)"},
             3,
             0,
             128,
             19,
             79,
             59},
        // 10 - 6 + 10 = +14; 20 + 0 + 0 + 14.
        Take{"OneLate",
             "key r\nwait 200\nkey a\nwait 1180\nkey b",
             11,
             70,
             0,
             14,
             {"Laatunauhoitus! Nämä myyvät noin hintaan +14/kpl!", "(normaalihintaan nähden)"},
             3,
             3,
             0,
             0,
             34,
             20},
        // 10 - 12 + 10 - 6 = +2; 20 + 7 + 14.1421 + 2 = 43.14.
        Take{
            "Normal",
            "key r\nwait 220\nkey a\nwait 1180\nkey b",
            12,
            71,
            0,
            2,
            {"Aika normaalilaatua... Nämä myyvät noin hintaan +2/kpl!", "(normaalihintaan nähden)"},
            3,
            3,
            64,
            7,
            43,
            41},
        // 10 - 18 + 10 - 12 = -10, not below -10; 59 - 10.
        Take{"SecondRate",
             "key r\nwait 240\nkey a\nwait 1180\nkey b",
             13,
             72,
             0,
             -10,
             {"Paskasekundaa! Nämä myyvät noin hintaan -10/kpl!", "(normaalihintaan nähden)"},
             3,
             3,
             128,
             19,
             49,
             59},
        // 10 - 18 + 10 - 18 = -16: a fan is lost; 20 + 0 + 5.3343 - 16 = 9.33.
        Take{"Harakiri",
             "key r\nwait 240\nkey a\nwait 1200\nkey b",
             13,
             73,
             0,
             -16,
             {"Niin täyttä paskaa, että yksi jarnis suorittaa", "harakirin!"},
             2,
             0,
             22,
             0,
             9,
             25},
        // A key as two codes: start at 10, end at 11: 10 + 10 - 6 x 59 = -334.
        Take{"TwoCodes",
             "key r\nwait 180\nkey 0\nkey 75",
             10,
             11,
             0,
             -334,
             {"Niin täyttä paskaa, että yksi jarnis suorittaa", "harakirin!"},
             2,
             1,
             128,
             19,
             1,
             59},
        // Start only: 10 - 20 = -10; 59 - 10. The animation runs on to the end: 70 steps.
        Take{"StartOnly",
             "key r\nwait 180\nkey a",
             10,
             0,
             0,
             -10,
             {"BeeViiden perään tullut Maa 2 kyllä laskee", "hintaa..."},
             3,
             2,
             128,
             19,
             49,
             59},
        // No key: -100; 25.3343 - 100 = -74.67, truncated toward zero to -74, sold at 1;
        // the history keeps -74 + 100.
        Take{"NoKey",
             "key r",
             0,
             0,
             0,
             -100,
             {"Tyhjillä kirjoitussuojatuilla VHS-kaseteilla ei", "liene _ihan_ sikana kysyntää..."},
             3,
             0,
             22,
             0,
             1,
             26},
        // Two keys at the ready prompt: the second is the start key of tick 1: 10 - 54 - 20.
        Take{"TwoAtReady",
             "key r\nkey s",
             1,
             0,
             0,
             -64,
             {"BeeViiden perään tullut Maa 2 kyllä laskee", "hintaa..."},
             3,
             3,
             128,
             19,
             1,
             59},
        // A key after the end mark is used up and ignored, and leaves the track red.
        Take{"KeyAfterEnd",
             "key r\nwait 180\nkey a\nwait 1200\nkey b\nwait 100\nkey c",
             10,
             70,
             75,
             20,
             {"Laatunauhoitus! Nämä myyvät noin hintaan +20/kpl!", "(normaalihintaan nähden)"},
             3,
             0,
             0,
             0,
             40,
             20}),
    [](const ::testing::TestParamInfo<Take>& p) { return std::string(p.param.name); });

class ReadyScreen : public EpisodeTest {};

TEST_F(ReadyScreen, InstructionsMarksAndLabelsInWhite) {
    jarniksia = 3;
    plussa = 0;
    Keys("key r");
    WatchScreens();
    ASSERT_EQ(Run(Recording), 0);
    const Shown& s = Shows().front();
    auto text = [&](int row, int from, int to) {
        std::string t;
        for (int c = from; c < to; ++c) t += static_cast<char>(s.Char(c, row));
        return t;
    };
    EXPECT_EQ(text(0, 0, 52), "Tuotteen myyntihintaan ja laatuun tulee vaikuttamaan");
    EXPECT_EQ(text(1, 0, 63), "nauhoituksen laatu! Siksi alku ja loppu tulee ajoittaa tarkoin!");
    EXPECT_EQ(text(2, 0, 14), "Oletko valmis?");
    EXPECT_EQ(s.Char(9, 4), 179);
    EXPECT_EQ(s.Char(69, 4), 179);
    EXPECT_EQ(text(5, 6, 11), " Alku");
    EXPECT_EQ(text(5, 66, 72), " Loppu");
    EXPECT_EQ(s.Attr(0, 0), 15);
    EXPECT_EQ(s.Attr(9, 4), 15);
    EXPECT_EQ(s.Attr(69, 4), 15);
    EXPECT_EQ(s.Attr(7, 5), 15);
    EXPECT_EQ(s.Attr(67, 5), 15);
    // Nothing of the track yet.
    EXPECT_EQ(s.Char(0, 3), ' ');
}

}  // namespace
}  // namespace kh::test
