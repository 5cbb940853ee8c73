// The number entry: which keys it takes, what the line shows, the figure beside it, and the
// key flush.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/OldConsole.h"
#include "game/KysyNumero.h"
#include "tests/game/EpisodeFixture.h"

namespace kh::test {
namespace {

class NumberEntry : public EpisodeTest {
  protected:
    std::int32_t result = -12345;
    int Ask(std::int32_t ala, std::int32_t yla) {
        return Run([&] { result = KysyNumero(ala, yla); });
    }
    static std::pair<int, int> Cursor() {
        text_info ti;
        gettextinfo(&ti);
        return {ti.curx, ti.cury};
    }
};

struct Finished {
    std::int32_t ala, yla;
    const char* keys;
    std::int32_t result;
    const char* line;  // the prompt line once the entry is done
};

class FinishedEntry : public NumberEntry, public ::testing::WithParamInterface<Finished> {};

TEST_P(FinishedEntry, ReturnsTheNumberAndLeavesItOnTheLine) {
    const Finished& c = GetParam();
    Keys(c.keys);
    ASSERT_EQ(Ask(c.ala, c.yla), 0) << c.keys;
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Line(0), c.line);
    EXPECT_EQ(Line(1), "");
    EXPECT_EQ(Cursor(), std::make_pair(1, 2));  // at the start of the next line
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(Now(), 0u);  // every key was there already: no figure step
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FinishedEntry,
    ::testing::Values(
        // 25 > 20: the 5 is refused.
        Finished{0, 20, "type 25\nkey enter", 2, "(0-20)==>2"},
        // After a lone 0 no digit is taken.
        Finished{0, 20, "type 07\nkey enter", 0, "(0-20)==>0"},
        // A bare Enter shows the 0 it returns.
        Finished{0, 20, "key enter", 0, "(0-20)==>0"},
        Finished{0, 20, "type 19\nkey enter", 19, "(0-20)==>19"},
        Finished{0, 20, "type 20\nkey enter", 20, "(0-20)==>20"},
        Finished{0, 20, "type 21\nkey enter", 2, "(0-20)==>2"},
        // Upper bound 0: only 0 or nothing.
        Finished{0, 0, "key enter", 0, "(0-0)==>0"},
        Finished{0, 0, "type 0\nkey enter", 0, "(0-0)==>0"},
        Finished{0, 0, "type 7\nkey enter", 0, "(0-0)==>0"},
        // 3 is below 5, so the first Enter is ignored; the 0 makes 30.
        Finished{5, 30, "type 3\nkey enter\ntype 0\nkey enter", 30, "(5-30)==>30"},
        // With a lower bound, a first 0 is refused.
        Finished{5, 30, "type 05\nkey enter", 5, "(5-30)==>5"},
        Finished{5, 30, "type 35\nkey backspace\ntype 10\nkey enter", 10, "(5-30)==>10"},
        // Backspace with nothing shown changes nothing.
        Finished{0, 20, "key backspace\nkey backspace\ntype 4\nkey enter", 4, "(0-20)==>4"},
        // Backspace after a lone 0 leaves an empty entry, where digits are taken again.
        Finished{0, 20, "type 0\nkey backspace\ntype 7\nkey enter", 7, "(0-20)==>7"},
        Finished{0, 20, "type 0\nkey backspace\nkey enter", 0, "(0-20)==>0"},
        Finished{0, 20, "type 12\nkey backspace\ntype 5\nkey enter", 15, "(0-20)==>15"},
        Finished{0, 20, "type 12\nkey backspace\nkey backspace\nkey enter", 0, "(0-20)==>0"},
        // Codes 128..255 (136 and 141 are Backspace and Enter with the top bit), letters,
        // Escape, Tab and Space are refused.
        Finished{0, 20,
                 "type 1\nkey 136\nkey 141\nkey 128\nkey 176\nkey 185\nkey 255\nkey a\nkey Z\n"
                 "key esc\nkey tab\nkey space\ntype 9\nkey enter",
                 19, "(0-20)==>19"},
        // The bounds are printed and compared as full 32-bit values.
        Finished{0, 2147483647, "type 2147483647\nkey enter", 2147483647,
                 "(0-2147483647)==>2147483647"},
        Finished{0, 2147483647, "type 2147483648\nkey enter", 214748364,
                 "(0-2147483647)==>214748364"},
        Finished{0, 1000000, "type 9999999\nkey enter", 999999, "(0-1000000)==>999999"}));

struct Waiting {
    std::int32_t ala, yla;
    const char* keys;
    const char* line;  // what the line shows while the entry still waits
};

class WaitingEntry : public NumberEntry, public ::testing::WithParamInterface<Waiting> {};

TEST_P(WaitingEntry, KeepsWaitingWithTheMarkerAfterTheDigits) {
    const Waiting& c = GetParam();
    Keys(c.keys);
    EXPECT_EQ(Ask(c.ala, c.yla), headless::kOutOfKeysStatus) << c.keys;
    EXPECT_EQ(Line(0, 0, 50), c.line);
    EXPECT_EQ(Char(0, 1), ' ');
}

INSTANTIATE_TEST_SUITE_P(Keys, WaitingEntry,
                         ::testing::Values(Waiting{0, 20, "", "(0-20)==>▄"},
                                           Waiting{0, 20, "type 25", "(0-20)==>2▄"},
                                           Waiting{0, 20, "type 25\nkey backspace", "(0-20)==>▄"},
                                           Waiting{5, 30, "type 3\nkey enter", "(5-30)==>3▄"},
                                           Waiting{5, 30, "type 0\nkey enter", "(5-30)==>▄"},
                                           Waiting{5, 30, "key enter", "(5-30)==>▄"},
                                           Waiting{0, 20, "key backspace\nkey esc", "(0-20)==>▄"}));

TEST_F(NumberEntry, PrintsInTheCurrentColourAndEndsTheLineItStartedOn) {
    textcolor(14);
    gotoxy(1, 7);
    Keys("type 12\nkey enter");
    ASSERT_EQ(Ask(0, 20), 0);
    EXPECT_EQ(result, 12);
    EXPECT_EQ(Line(6), "(0-20)==>12");
    for (int c = 0; c < 11; ++c) EXPECT_EQ(Attr(c, 6), 14) << c;
    EXPECT_EQ(Cursor(), std::make_pair(1, 8));
}

TEST_F(NumberEntry, AKeyTypedBeforeTheCallIsReadBeforeAnyFigureStep) {
    fraM = 5;
    Keys("type 3\nkey enter");
    ASSERT_EQ(Ask(0, 9), 0);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(fraM, 5);
    EXPECT_EQ(Now(), 0u);
    for (int r = 0; r < 50; ++r)
        for (int c = 50; c < 80; ++c) ASSERT_EQ(Char(c, r), ' ') << c << "," << r;
}

struct Steps {
    std::int16_t fraMBefore;
    const char* keys;
    int steps;  // figure steps drawn, 75 ms each
    std::int16_t fraMAfter;
    int f, fn;  // the frames of the last step on even and odd rows
};

class FigureSteps : public NumberEntry, public ::testing::WithParamInterface<Steps> {};

TEST_P(FigureSteps, AnimateWhileNoKeyWaits) {
    const Steps& c = GetParam();
    fraM = c.fraMBefore;
    Keys(c.keys);
    ASSERT_EQ(Ask(0, 20), 0);
    EXPECT_EQ(fraM, c.fraMAfter);
    EXPECT_EQ(Now(), 75u * static_cast<unsigned>(c.steps));
    for (int r = 0; r < 50; ++r) {
        const int frame = r % 2 == 0 ? c.f : c.fn;
        EXPECT_TRUE(ShowsPicture(30 * frame, 60 + r, 50, r, 30, 1)) << "row " << r;
    }
    // The text side is left alone.
    EXPECT_EQ(Text(1, 0, 50), std::string(50, ' '));
    EXPECT_EQ(Char(49, 3), ' ');
}

INSTANTIATE_TEST_SUITE_P(Timing, FigureSteps,
                         ::testing::Values(
                             // A key 1 ms away: one step at 0, the key is seen at 75.
                             Steps{0, "wait 1\nkey enter", 1, 1, 0, 1},
                             // Steps at 0, 75, 150; the key (due at 200) is seen at 225.
                             Steps{0, "wait 200\nkey enter", 3, 3, 1, 2},
                             // Due exactly when the first step ends.
                             Steps{6, "wait 75\nkey enter", 1, 7, 3, 4},
                             // Step 15 mixes the last frame with the first.
                             Steps{13, "wait 150\nkey enter", 2, 15, 7, 0},
                             // 15 wraps to 0, then 1.
                             Steps{14, "wait 200\nkey enter", 3, 1, 0, 1},
                             Steps{15, "wait 1\nkey enter", 1, 0, 0, 0},
                             // Between two keys too: the Enter comes 100 ms after the 1 was read.
                             Steps{2, "type 1\nwait 100\nkey enter", 2, 4, 2, 2},
                             Steps{10, "wait 75\ntype 1\nwait 75\nkey enter", 2, 12, 6, 6}));

TEST_F(NumberEntry, TheFigureGoesOnFromOnePromptToTheNext) {
    fraM = 0;
    Keys("wait 150\nkey enter\nwait 75\nkey enter");
    ASSERT_EQ(Ask(0, 20), 0);
    EXPECT_EQ(fraM, 2);
    ASSERT_EQ(Ask(0, 20), 0);
    EXPECT_EQ(fraM, 3);
    EXPECT_EQ(Now(), 225u);
}

TEST_F(NumberEntry, NapitWithNoKeyWaitingReturnsAtOnce) {
    Keys("wait 50\nkey x");
    Napit();
    EXPECT_EQ(Now(), 0u);
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(Now(), 50u);
}

TEST_F(NumberEntry, NapitLeavesNoKeyWaiting) {
    Keys("key a\nkey b\nkey c\nwait 50\nkey x");
    Napit();
    EXPECT_EQ(Now(), 0u);
    EXPECT_FALSE(kbhit());
    EXPECT_EQ(getch(), 'x');
    EXPECT_TRUE(KeysUsedUp());
}

}  // namespace
}  // namespace kh::test
