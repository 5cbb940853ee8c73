// A recording made on a live front-end, where keys come when the world sends them, replays
// with every key seen by the same key test of the program.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "common/ProgramExit.h"
#include "common/random.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/keyscript/KeyScript.h"
#include "frontends/keyscript/RecordingFile.h"
#include "frontends/keyscript/RecordingLines.h"
#include "frontends/record/Recorder.h"
#include "frontends/record/ReplayChecks.h"
#include "tests/support/RunProgram.h"

namespace kh::test {
namespace {

// Keys that show up at a given key test, counted over the whole run, or during a blocking
// read, which then takes `blockMs` of the clock.
class LiveFrontend final : public Frontend {
  public:
    struct Arrival {
        std::uint8_t code;
        int atTest;  // the key test from which the key is there; -1: only a read finds it
    };
    explicit LiveFrontend(std::vector<Arrival> keys) : keys_(std::move(keys)) {}
    void Show(const ScreenView&) override {}
    bool KeyWaiting() override {
        ++tests_;
        return next_ < keys_.size() && keys_[next_].atTest >= 0 && tests_ >= keys_[next_].atTest;
    }
    std::uint8_t TakeKey() override {
        if (next_ >= keys_.size()) throw ProgramExit{headless::kOutOfKeysStatus};
        if (keys_[next_].atTest < 0 || tests_ < keys_[next_].atTest) clock += 123;
        return keys_[next_++].code;
    }
    void Wait(int) override {}
    std::uint64_t clock = 1000;

  private:
    std::vector<Arrival> keys_;
    std::size_t next_ = 0;
    int tests_ = 0;
};

// A program with every way of looking for keys: spinning without time, polling between
// pauses, a blocking read, and a flush. It draws what it counted, so checks see it, and
// draws from the generator at every key.
// `seen` gets the keys and the counts of tests; the run ends when the keys run out.
void Play(Frontend& f, std::vector<int>& seen) {
    std::array<std::uint8_t, 25 * 160> cells{};
    const auto show = [&] {
        cells[0] = static_cast<std::uint8_t>(seen.size());
        cells[2] = static_cast<std::uint8_t>(seen.empty() ? 0 : seen.back());
        // The whole screen, as after a mode change, so that a copy kept of it sees the counts.
        f.Show({cells.data(), 25, 0, 0, false, true, {}});
    };
    const auto take = [&] {
        show();
        seen.push_back(f.TakeKey());
        NextRandom();
    };
    for (int round = 0; round < 2; ++round) {
        int n = 0;
        while (!f.KeyWaiting()) ++n;  // spins: no time passes
        seen.push_back(n);
        take();
        n = 0;
        while (!f.KeyWaiting()) {
            f.Wait(75);
            ++n;
        }
        seen.push_back(n);
        take();
        take();  // blocks
        f.Wait(500);
        while (f.KeyWaiting()) take();  // the flush takes every key already there
        seen.push_back(-1);
    }
    take();
    take();  // no key left: the run ends at this read
    ADD_FAILURE() << "the keys should have run out";
}

TEST(Recorder, ALiveGameReplaysAtTheSameKeyTests) {
    const std::vector<LiveFrontend::Arrival> keys = {
        {'a', 40}, {'b', 47}, {'c', -1}, {'d', 48}, {'e', 48},
        {'f', 60}, {'g', 65}, {'h', -1}, {'i', -1},
    };
    ScratchDir dir;
    std::string error;
    SetRandomState(77);
    std::vector<int> live;
    std::vector<int> replayed;
    {
        auto file = RecordingFile::Create(dir.File("live.rec"), "seed 77\n", "", &error);
        ASSERT_TRUE(file) << error;
        LiveFrontend world(keys);
        Recorder recorder(world, *file, [&] { return world.clock; });
        try {
            Play(recorder, live);
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.status, headless::kOutOfKeysStatus);
        }
    }
    const std::string text = dir.Read("live.rec");
    const KeyScriptResult parsed = ParseKeyScript(text);
    ASSERT_EQ(parsed.error, "") << text;
    EXPECT_NE(text.find("\npolls 39\nkey a\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nwait 123\nkey c\n"), std::string::npos) << text;
    EXPECT_EQ(parsed.script.keys.size(), keys.size());
    EXPECT_EQ(parsed.script.checks.size(), keys.size() + 1);  // and the read it ended at

    SetRandomState(*parsed.script.seed);
    headless::HeadlessFrontend clock(parsed.script);
    ReplayChecks replay(clock, parsed.script, "live.rec");
    try {
        Play(replay, replayed);
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, headless::kOutOfKeysStatus) << replay.Drift();
    }
    EXPECT_EQ(replay.Drift(), "");
    EXPECT_EQ(replay.ChecksHeld(), keys.size() + 1);
    EXPECT_EQ(replayed, live);
    const std::vector<int> want = {39, 'a', 6, 'b', 'c', 'd', 'e', -1,
                                   9,  'f', 4, 'g', 'h', -1,  'i'};
    EXPECT_EQ(live, want);
}

// Without the count of key tests a spinning program sees its key at once.
TEST(ReplayChecks, KeepsAKeyFromTheTestsThatMissedIt) {
    const KeyScript script = ParseKeyScript("wait 10\npolls 3\nkey a\npolls 1\nkey b\n").script;
    headless::HeadlessFrontend clock(script);
    ReplayChecks replay(clock, script, "x");
    replay.Wait(10);
    const std::vector<bool> want = {false, false, false, true, true};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(replay.KeyWaiting(), want[i]) << i;
    EXPECT_EQ(replay.TakeKey(), 'a');
    EXPECT_FALSE(replay.KeyWaiting());
    EXPECT_TRUE(replay.KeyWaiting());
    EXPECT_EQ(replay.TakeKey(), 'b');
}

// The tests that missed a key all came at the moment it was seen: a game that lets time pass
// between them is not the one recorded, and is stopped before it pays a frame for each.
TEST(ReplayChecks, TimeBetweenTheTestsAKeyIsKeptFromIsADrift) {
    const KeyScript script = ParseKeyScript("wait 10\npolls 3\nkey a\n").script;
    headless::HeadlessFrontend clock(script);
    ReplayChecks replay(clock, script, "x.rec");
    replay.Wait(10);
    EXPECT_FALSE(replay.KeyWaiting());
    EXPECT_FALSE(replay.KeyWaiting());
    replay.Wait(0);  // no time passes
    try {
        replay.Wait(75);
        ADD_FAILURE() << "time passed with a poll left";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, kDriftStatus);
    }
    EXPECT_EQ(
        replay.Drift(),
        "x.rec:3: the replay drifted: the game let time pass with 1 of the key's 3 polls left");
}

TEST(Recorder, KeysAreWrittenSoTheyReadBack) {
    for (int code = 0; code < 256; ++code) {
        const std::string line = "key " + RecordedKeyName(static_cast<std::uint8_t>(code)) + "\n";
        const KeyScriptResult parsed = ParseKeyScript(line);
        ASSERT_EQ(parsed.error, "") << line;
        ASSERT_EQ(parsed.script.keys.size(), 1u) << line;
        EXPECT_EQ(parsed.script.keys[0].code, code) << line;
    }
    EXPECT_EQ(RecordedKeyName('5'), "53");
    EXPECT_EQ(RecordedKeyName(132), "ä");
}

// A wait longer than one item holds and more polls than a script takes still make a
// recording that reads back: the waits add up, the polls stop at the most a script holds.
TEST(Recorder, HeaderAndKeyLinesReadBack) {
    ScoreFileImage table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i * 7);
    const std::string header = RecordingHeader(4294967295u, "en", table);
    const KeyScriptResult head = ParseKeyScript(header);
    ASSERT_EQ(head.error, "") << header;
    EXPECT_EQ(head.script.seed, 4294967295u);
    EXPECT_EQ(head.script.lang, "en");
    EXPECT_EQ(head.script.scores, table);

    // A recording holds a day at most; a key script of hand may wait longer.
    std::string text;
    const std::uint64_t wait = 2ull * kMaxWaitItemMs + 5;
    for (const std::string& line : KeyLines(wait, kMaxPolls + 1, 'x')) text += line + "\n";
    for (const std::string& line : KeyLines(0, 0, 13)) text += line + "\n";
    const KeyScriptResult parsed = ParseKeyScript(text);
    ASSERT_EQ(parsed.error, "") << text;
    ASSERT_EQ(parsed.script.keys.size(), 2u);
    EXPECT_EQ(parsed.script.keys[0].code, 'x');
    EXPECT_EQ(parsed.script.keys[0].waitMs, wait);
    EXPECT_EQ(parsed.script.keys[0].polls, kMaxPolls);
    EXPECT_EQ(parsed.script.keys[1].code, 13);
    EXPECT_EQ(parsed.script.keys[1].waitMs, 0u);
    EXPECT_EQ(parsed.script.keys[1].polls, 0u);
}

}  // namespace
}  // namespace kh::test
