// The headless front-end's virtual clock: when scripted keys arrive, and when a run ends.
#include <gtest/gtest.h>

#include "common/ProgramExit.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/keyscript/KeyScript.h"

namespace kh {
namespace {

TEST(HeadlessClock, KeysArriveAfterTheirWaitFromThePreviousRead) {
    headless::HeadlessFrontend f(ParseKeyScript("wait 100\nkey a\nkey b\nwait 50\nkey c\n").script);
    EXPECT_FALSE(f.KeyWaiting());
    f.Wait(99);
    EXPECT_FALSE(f.KeyWaiting());
    f.Wait(1);
    EXPECT_TRUE(f.KeyWaiting());
    f.Wait(20);
    EXPECT_EQ(f.TakeKey(), 'a');  // read at 120
    EXPECT_TRUE(f.KeyWaiting());  // b arrives the moment a is read
    EXPECT_EQ(f.TakeKey(), 'b');
    EXPECT_EQ(f.Now(), 120u);
    EXPECT_EQ(f.TakeKey(), 'c');  // a blocking read moves the clock to the arrival
    EXPECT_EQ(f.Now(), 170u);
    try {
        f.TakeKey();
        FAIL() << "a blocking read with no key left must stop the run";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, headless::kOutOfKeysStatus);
    }
}

TEST(HeadlessClock, PollingStopsAfterTenIdleSecondsOrWhenSpinning) {
    headless::HeadlessFrontend idle(ParseKeyScript("").script);
    idle.Wait(9999);
    EXPECT_FALSE(idle.KeyWaiting());
    idle.Wait(1);
    EXPECT_THROW(idle.KeyWaiting(), ProgramExit);

    headless::HeadlessFrontend spinning(ParseKeyScript("").script);
    EXPECT_THROW(
        {
            for (;;) spinning.KeyWaiting();
        },
        ProgramExit);

    // Spinning towards a key that is due later sees it when it arrives.
    headless::HeadlessFrontend waiting(ParseKeyScript("wait 5000\nkey x\n").script);
    while (!waiting.KeyWaiting()) {
    }
    EXPECT_EQ(waiting.Now(), 5000u);
}

TEST(HeadlessClock, AStopEndsTheRunWhereItArrives) {
    struct Case {
        const char* what;
        void (*run)(headless::HeadlessFrontend&);
        std::uint64_t stoppedAt;
    };
    const Case cases[] = {
        {"inside a pause",
         [](headless::HeadlessFrontend& f) {
             for (;;) f.Wait(20);
         },
         1000},
        {"spinning on the key test",
         [](headless::HeadlessFrontend& f) {
             for (;;) f.KeyWaiting();
         },
         1000},
        {"at a blocking read", [](headless::HeadlessFrontend& f) { f.TakeKey(); }, 1000},
    };
    for (const Case& c : cases) {
        headless::HeadlessFrontend f(ParseKeyScript("wait 1000\nstop\nkey a\n").script);
        try {
            c.run(f);
            ADD_FAILURE() << c.what << ": the run went on";
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.status, headless::kOutOfKeysStatus) << c.what;
            EXPECT_EQ(f.Now(), c.stoppedAt) << c.what;
        }
    }
    // Keys before the stop are delivered as usual.
    headless::HeadlessFrontend f(ParseKeyScript("key a\nwait 50\nstop\n").script);
    EXPECT_EQ(f.TakeKey(), 'a');
    f.Wait(49);
    EXPECT_THROW(f.Wait(1), ProgramExit);
    EXPECT_NE(ParseKeyScript("stop now\n").error, "");
}

}  // namespace
}  // namespace kh
