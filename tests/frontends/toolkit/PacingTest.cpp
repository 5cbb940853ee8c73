// How delays are paced and how a program spinning on the key test is held back: pure rules
// on a clock the test sets, no front-end.
#include <gtest/gtest.h>

#include "frontends/toolkit/DelayPacer.h"
#include "frontends/toolkit/SpinGovernor.h"

namespace kh {
namespace {

using std::chrono::milliseconds;
const DelayPacer::Clock::time_point t0{};

TEST(DelayPacerTest, FramesKeepTheirBeatWhateverDrawingTook) {
    DelayPacer pacer(t0);
    // Drawing took 5, then 3, then 9 ms: each delay ends on the 100 ms beat.
    auto end = pacer.Deadline(t0 + milliseconds(5), 100);
    EXPECT_EQ(end, t0 + milliseconds(100));
    pacer.DelayEnded(end);
    end = pacer.Deadline(t0 + milliseconds(103), 100);
    EXPECT_EQ(end, t0 + milliseconds(200));
    pacer.DelayEnded(end);
    end = pacer.Deadline(t0 + milliseconds(209), 100);
    EXPECT_EQ(end, t0 + milliseconds(300));
}

TEST(DelayPacerTest, SlowFrameIsNotCaughtUp) {
    DelayPacer pacer(t0);
    // 150 ms of work before a 100 ms delay: it ends at once, and the next beat counts from then.
    auto end = pacer.Deadline(t0 + milliseconds(150), 100);
    EXPECT_EQ(end, t0 + milliseconds(150));
    pacer.DelayEnded(end);
    EXPECT_EQ(pacer.Deadline(t0 + milliseconds(151), 100), t0 + milliseconds(250));
}

TEST(DelayPacerTest, KeyReadStartsTheCountAfresh) {
    DelayPacer pacer(t0);
    pacer.DelayEnded(t0 + milliseconds(100));
    // The player took 5 s to answer: the delay after the key counts from the key.
    pacer.Restart(t0 + milliseconds(5100));
    EXPECT_EQ(pacer.Deadline(t0 + milliseconds(5102), 500), t0 + milliseconds(5600));
}

constexpr milliseconds kFrame{16};

// What a run of key tests with nothing else between would hold: the hold of each, in ms from
// the test's own moment, or -1 for none.
std::vector<int> Holds(SpinGovernor& g, int tests) {
    std::vector<int> holds;
    for (int i = 0; i < tests; ++i) {
        const auto now = t0 + milliseconds(i);
        const auto hold = g.HoldUntil(now, false, std::nullopt);
        holds.push_back(hold ? static_cast<int>((*hold - now) / milliseconds(1)) : -1);
        g.Tested();
    }
    return holds;
}

TEST(SpinGovernorTest, TwoTestsBetweenWaitsAreFreeAndTheRestHoldAFrame) {
    SpinGovernor g(kFrame);
    EXPECT_EQ(Holds(g, 5), (std::vector<int>{-1, -1, 16, 16, 16}));
    // A delay or a key read: the next two are free again.
    g.Waited();
    EXPECT_EQ(Holds(g, 3), (std::vector<int>{-1, -1, 16}));
}

TEST(SpinGovernorTest, AKeyWaitingIsNeverHeld) {
    SpinGovernor g(kFrame);
    for (int i = 0; i < 5; ++i) g.Tested();
    EXPECT_EQ(g.HoldUntil(t0, true, std::nullopt), std::nullopt);
    EXPECT_EQ(g.HoldUntil(t0, true, t0 + milliseconds(9)), std::nullopt);
}

TEST(SpinGovernorTest, AHeldBackFrameIsWaitedForFromTheSecondTest) {
    SpinGovernor g(kFrame);
    const auto due = t0 + milliseconds(11);
    // The first test after a wait is never a spin, even with a frame waiting to be shown.
    EXPECT_EQ(g.HoldUntil(t0, false, due), std::nullopt);
    g.Tested();
    EXPECT_EQ(g.HoldUntil(t0, false, due), due);
}

TEST(SpinGovernorTest, AFrameShownStartsTheCountAgainButNotTheWait) {
    SpinGovernor g(kFrame);
    Holds(g, 3);
    g.Shown();
    // Still between the same waits: a test is a spin, but the frame just shown buys two.
    EXPECT_EQ(Holds(g, 3), (std::vector<int>{-1, -1, 16}));
    g.SetFrame(milliseconds(7));
    EXPECT_EQ(Holds(g, 1), (std::vector<int>{7}));
}

// A loop that tests, draws a frame, and tests again inside the drawing routine, as the intro's
// last line does: one hold a frame, and a plain spin still holds at every test.
TEST(SpinGovernorTest, ALoopThatTestsTwiceAFrameHoldsOnceAFrame) {
    SpinGovernor g(kFrame);
    std::vector<bool> held;
    for (int frame = 0; frame < 4; ++frame) {
        for (int test = 0; test < 2; ++test) {
            const bool hold = g.HoldUntil(t0, false, std::nullopt).has_value();
            held.push_back(hold);
            g.Tested(hold);
        }
        g.Drew();
    }
    EXPECT_EQ(held, (std::vector<bool>{false, false, true, false, true, false, true, false}));
    // Nothing drawn any more: the last frame's hold, its second test, then a hold at every test.
    held.clear();
    for (int test = 0; test < 5; ++test) {
        const bool hold = g.HoldUntil(t0, false, std::nullopt).has_value();
        held.push_back(hold);
        g.Tested(hold);
    }
    EXPECT_EQ(held, (std::vector<bool>{true, false, true, true, true}));
}

}  // namespace
}  // namespace kh
