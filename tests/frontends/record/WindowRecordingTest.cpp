// A game played in the window (SDL's offscreen driver, keys pushed as a player's events)
// while it is recorded: the recording replays headless with every check holding and leaves
// the same score list. The player buys nothing and pours no cola, so the fans leave in two
// episodes. window_play plays the longer committed games the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/keyscript/KeyScript.h"
#include "frontends/record/ReplayChecks.h"
#include "tests/frontends/record/WindowGames.h"
#include "tests/support/RunProgram.h"

namespace kh::test {
namespace {

TEST(WindowRecording, AGamePlayedInTheWindowReplaysHeadless) {
    const PlayedInWindow played = PlayInWindowRecorded(WindowGame::kLosesFans, 31, KH_DATA_DIR);
    ASSERT_EQ(played.status, 0) << played.trouble;
    ASSERT_EQ(played.trouble, "");
    EXPECT_GT(ParseKeyScript(played.recording).script.checks.size(), 20u) << played.recording;
    EXPECT_NE(played.recording.find("\nscores "), std::string::npos);
    ASSERT_EQ(played.scores.size(), 240u);

    ScratchDir dir;
    for (const char* name : {"GFX.PZX", "GFX2.PZX"})
        std::filesystem::copy_file(std::filesystem::path(KH_DATA_DIR) / name, dir.File(name));
    dir.Write("window.rec", played.recording);
    const RunResult replay =
        RunWithArgs(dir, {"--headless", "--keys", "window.rec", "--scores", "SCORES.DAT"});
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.err, "");
    EXPECT_EQ(dir.Read("SCORES.DAT"), played.scores);
}

std::string Committed(const char* name) {
    std::ifstream in(std::string(KH_PLAYED_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A recording made in the terminal, replayed in the window as fast as it draws: every check
// holds, the player's keys do not play, and neither SCORES.DAT nor the recording is written.
TEST(WindowRecording, ATerminalRecordingReplaysInTheWindow) {
    const std::string recording = Committed("terminal-no-fans.rec");
    ASSERT_FALSE(recording.empty());
    const ReplayedInWindow replayed = ReplayInWindow(recording, 0, KH_DATA_DIR, "5");
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(replayed.drift, "");
    EXPECT_TRUE(replayed.sawExitScreen);
    EXPECT_FALSE(replayed.scoresWritten);
}

// One check changed: the replay stops there with the line named and the drift status.
TEST(WindowRecording, ADriftedReplayInTheWindowNamesItsLine) {
    std::string recording = Committed("window-no-fans.rec");
    std::size_t at = 0;
    int line = 1;
    for (int checks = 0; checks < 12; ++at) {
        if (recording[at] != '\n') continue;
        ++line;
        if (recording.compare(at + 1, 6, "check ") == 0) ++checks;
    }
    // `at` is now just past the newline before the 12th check; change its last digit.
    const std::size_t end = recording.find('\n', at);
    recording[end - 1] = recording[end - 1] == '0' ? '1' : '0';
    const ReplayedInWindow replayed = ReplayInWindow(recording, 0, KH_DATA_DIR, "");
    EXPECT_EQ(replayed.status, kDriftStatus);
    const std::string said =
        "game.rec:" + std::to_string(line) + ": the replay drifted: the generator differs";
    EXPECT_EQ(replayed.drift.substr(0, said.size()), said);
    EXPECT_FALSE(replayed.scoresWritten);
}

// A key appended after the game's last read: the replay plays the game to its end and then
// names the line the game never came to.
TEST(WindowRecording, AnItemAfterTheGamesEndIsADriftInTheWindowToo) {
    std::string recording = Committed("window-no-fans.rec");
    const auto lines = static_cast<int>(std::count(recording.begin(), recording.end(), '\n'));
    recording += "# more\nkey n\n";
    const ReplayedInWindow replayed = ReplayInWindow(recording, 0, KH_DATA_DIR, "");
    EXPECT_TRUE(replayed.sawExitScreen);
    EXPECT_EQ(replayed.status, kDriftStatus);
    EXPECT_EQ(replayed.drift, "game.rec:" + std::to_string(lines + 2) +
                                  ": the replay drifted: the game ended before this key, after "
                                  "its last read");
}

// Cut inside a line, as a full disk leaves it: the replay plays to the read before and then
// says where the recording ends.
TEST(WindowRecording, ARecordingCutMidLineReplaysToThereAndSaysSo) {
    std::string recording = Committed("window-no-fans.rec");
    const std::size_t cut = recording.find("\nkey ", recording.size() / 2) + 3;
    recording.resize(cut);
    const auto line = std::count(recording.begin(), recording.end(), '\n') + 1;
    const ReplayedInWindow replayed = ReplayInWindow(recording, 0, KH_DATA_DIR, "");
    EXPECT_EQ(replayed.status, headless::kOutOfKeysStatus);
    const std::string said = "game.rec: ends at line " + std::to_string(line) + ", cut mid-line;";
    EXPECT_EQ(replayed.drift.substr(0, said.size()), said) << replayed.drift;
    EXPECT_FALSE(replayed.scoresWritten);
}

}  // namespace
}  // namespace kh::test
