// The recording format as a hostile or damaged file meets it: messages that show what is
// there, a recording cut inside an item, the bound on what a check may cost, and the replay's
// speeds on the command line.
#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "frontends/keyscript/KeyScript.h"

namespace kh::test {
namespace {

const std::string kCheck = "check 0123456789abcdef 01234567\n";

TEST(RecordingFormat, WhatALineHoldsIsQuotedVisibly) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        // A byte-order mark where none belongs, a control byte, a byte that is no UTF-8.
        {"seed 5\n\xEF\xBB\xBFkey n\n", "line 2: unknown item '\\xef\\xbb\\xbfkey'"},
        {"ke\x01y n\n", "line 1: unknown item 'ke\\x01y'"},
        {"key \xC3\n", "line 1: not a key: '\\xc3'"},
        {"wait 1\x7f\n", "line 1: wait needs milliseconds, not '1\\x7f'"},
        // The game's own letters stay as they are.
        {"type k\xC3\xA4si\xE2\x82\xAC\n",
         "line 1: a character code page 437 lacks in 'k\xC3\xA4si\\xe2\\x82\\xac'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseKeyScript(c.text).error, c.error) << c.text;
    // At the start of the file the mark is no item at all.
    const KeyScriptResult marked = ParseKeyScript("\xEF\xBB\xBFseed 5\nkey n\n");
    EXPECT_EQ(marked.error, "");
    EXPECT_EQ(marked.script.seed, 5u);
}

TEST(RecordingFormat, ACutItemIsLeftOut) {
    struct Case {
        std::string tail;  // after a read's check
        std::size_t keys;
        int cutLine;
        bool midLine;
    };
    const Case cases[] = {
        {"key n\n", 1, 0, false},
        {"key n", 0, 3, true},  // "key n" would read as a key: it may have been "key n\n" or more
        {"wait 300\nkey 1", 0, 4, true},
        {"wait 300\npolls 2\nke", 0, 5, true},
        {"wait 300\n", 0, 3, false},
        {"wait 300\npolls 2\n", 0, 4, false},
        {"key n\ncheck 01234", 1, 4, true},
    };
    for (const Case& c : cases) {
        const KeyScriptResult r = ParseKeyScript("seed 5\n" + kCheck + c.tail);
        ASSERT_EQ(r.error, "") << c.tail;
        EXPECT_EQ(r.script.keys.size(), c.keys) << c.tail;
        EXPECT_EQ(r.script.cutLine, c.cutLine) << c.tail;
        EXPECT_EQ(r.script.cutMidLine, c.midLine) << c.tail;
        EXPECT_EQ(r.script.checks.size(), 1u) << c.tail;
    }
    // A key script of hand, no recording, may end without a line end.
    const KeyScriptResult plain = ParseKeyScript("seed 5\nkey n");
    EXPECT_EQ(plain.script.keys.size(), 1u);
    EXPECT_EQ(plain.script.cutLine, 0);
}

TEST(RecordingFormat, ARecordingHoldsADayOfPlay) {
    std::string day;
    for (int k = 0; k < 24; ++k) day += "wait 3600000\nkey n\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {kCheck + day, ""},
        {kCheck + "wait 86400000\npolls 0\nkey n\n", ""},
        {kCheck + day + "wait 1\nkey n\n",
         "line 50: the waits and key tests of a recording add "
         "up to more than 24 hours of the game's time here (a "
         "key test counts as 1 ms)"},
        {kCheck + "wait 86399999\nkey n\npolls 2\nkey n\n", "line 4: the waits and key tests"},
        {kCheck + "polls 86400001\nkey n\n", "line 2: polls needs a count 0-86400000, not "},
        // A score table makes a recording too, wherever its checks stand.
        {"scores " + std::string(480, '0') + "\n" + day + "wait 1\nkey n\n" + kCheck,
         "line 50: the waits"},
    };
    for (const Case& c : cases) {
        const std::string error = ParseKeyScript(c.text).error;
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
        }
    }
    // A key script of hand, with no check, may wait as long as the clock holds.
    EXPECT_EQ(ParseKeyScript(day + day + "key n\n").error, "");
}

TEST(RecordingFormat, TheReplayStartsAtASpeedPlusAndMinusReach) {
    const auto speed = [](const std::string& text) {
        return ParseCommandLine({"--replay", "r", "--speed", text});
    };
    const std::pair<const char*, double> good[] = {
        {"0", 0},     {"1/16", 1.0 / 16}, {"0.0625", 1.0 / 16}, {"1", 1},
        {"2.5", 2.5}, {"64", 64},         {"128/2", 64},
    };
    for (const auto& [text, value] : good) {
        const ParsedOptions parsed = speed(text);
        EXPECT_EQ(parsed.error, "") << text;
        EXPECT_EQ(parsed.options.speed, value) << text;
    }
    for (const char* text :
         {"1e-300", "0.06", "64.5", "1000", "-1", "1/0", "1/", "/2", "nan", "inf", "x", ""}) {
        EXPECT_EQ(speed(text).error, std::string("--speed needs 0 (as fast as it can draw) or "
                                                 "1/16-64 (0.0625-64), not '") +
                                         text + "'")
            << text;
    }
}

}  // namespace
}  // namespace kh::test
