// Every rule of which option, script or environment decides how a run starts, in one table.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ResolveRunSetup.h"
#include "frontends/keyscript/KeyScript.h"

namespace kh {
namespace {

constexpr std::uint32_t kClock = 4242;

// A table of 240 bytes as a recording carries it: 'a' in the first name.
const std::string kScoresLine = "scores 61" + std::string(478, '0') + "\n";

struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string script;                         // the key script or recording; empty: none
    std::map<std::string, std::string> locale;  // the environment's variables
    Player player;
    std::optional<std::uint32_t> seed;
    std::string language;
    bool carriedTable;  // the script's table is preset
    bool pinned;        // the file's table is fixed before the game
    bool saved;
};

ResolvedSetup Resolve(const Case& c, const RunFiles& files) {
    const ParsedOptions parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.error, "") << c.what;
    std::optional<KeyScript> script;
    if (!c.script.empty()) {
        const KeyScriptResult read = ParseKeyScript(c.script);
        EXPECT_EQ(read.error, "") << c.what;
        script = read.script;
    }
    const auto getenv = [&c](const char* name) -> const char* {
        const auto it = c.locale.find(name);
        return it == c.locale.end() ? nullptr : it->second.c_str();
    };
    return ResolveRunSetup(parsed.options, {getenv, kClock, "/start"}, files, script);
}

RunFiles DataHere() {
    RunFiles files;
    files.dataDir = "/start";
    files.dataInCurrentDir = true;
    files.scoreFile = "SCORES.DAT";
    return files;
}

TEST(RunSetup, EveryPrecedenceRule) {
    const std::map<std::string, std::string> en = {{"LANG", "en_GB.UTF-8"}};
    const std::map<std::string, std::string> fi = {{"LANGUAGE", "fi"}, {"LANG", "en_GB.UTF-8"}};
    const std::string played = "seed 9\nlang en\n" + kScoresLine + "key a\n";
    const std::string keys = "seed 9\nkey a\n";
    const Case cases[] = {
        // The seed: --seed, else the script's, else the clock's when recording, else none.
        {"a plain game", {}, "", {}, Player::Terminal, std::nullopt, "fi", false, false, true},
        {"--seed", {"--seed", "5"}, "", {}, Player::Terminal, 5, "fi", false, false, true},
        {"--seed wins over the script's",
         {"--headless", "--keys", "k", "--seed", "5"},
         keys,
         {},
         Player::Headless,
         5,
         "fi",
         false,
         false,
         true},
        {"the script's seed",
         {"--headless", "--keys", "k"},
         keys,
         {},
         Player::Headless,
         9,
         "fi",
         false,
         false,
         true},
        {"a script without a seed",
         {"--headless", "--keys", "k"},
         "key a\n",
         {},
         Player::Headless,
         std::nullopt,
         "fi",
         false,
         false,
         true},
        {"recording takes the clock's seed now",
         {"--window", "--record", "r"},
         "",
         {},
         Player::Window,
         kClock,
         "fi",
         false,
         true,
         true},
        {"recording with --seed",
         {"--record", "r", "--seed", "5"},
         "",
         {},
         Player::Terminal,
         5,
         "fi",
         false,
         true,
         true},
        // The language: --lang, else the recording's, else the locale's; headless runs never
        // read the locale.
        {"the locale", {}, "", en, Player::Terminal, std::nullopt, "en", false, false, true},
        {"LANGUAGE before LANG",
         {"--window"},
         "",
         fi,
         Player::Window,
         std::nullopt,
         "fi",
         false,
         false,
         true},
        {"--lang wins over the locale",
         {"--lang", "fi"},
         "",
         en,
         Player::Terminal,
         std::nullopt,
         "fi",
         false,
         false,
         true},
        {"headless ignores the locale",
         {"--headless", "--keys", "k"},
         keys,
         en,
         Player::Headless,
         9,
         "fi",
         false,
         false,
         true},
        {"headless --lang",
         {"--headless", "--keys", "k", "--lang", "en"},
         keys,
         {},
         Player::Headless,
         9,
         "en",
         false,
         false,
         true},
        // A replay: the recording's seed, language and table, and the player's list untouched.
        {"a replay", {"--replay", "p"}, played, fi, Player::Terminal, 9, "en", true, false, false},
        {"a replay with --lang",
         {"--replay", "p", "--lang", "fi"},
         played,
         en,
         Player::Terminal,
         9,
         "fi",
         true,
         false,
         false},
        {"a replay without a table",
         {"--window", "--replay", "p"},
         "seed 3\ncheck " + std::string(16, '0') + " " + std::string(8, '0') + "\nkey a\n",
         {},
         Player::Window,
         3,
         "fi",
         false,
         false,
         false},
        // Checking a recording headless: its table, saved only into a list that is named.
        {"a check",
         {"--headless", "--keys", "p"},
         played,
         en,
         Player::Headless,
         9,
         "en",
         true,
         false,
         false},
        {"a check into a named list",
         {"--headless", "--keys", "p", "--scores", "L"},
         played,
         {},
         Player::Headless,
         9,
         "en",
         true,
         false,
         true},
        {"a check recorded again keeps its result",
         {"--headless", "--keys", "p", "--record", "r"},
         played,
         {},
         Player::Headless,
         9,
         "en",
         true,
         false,
         true},
        {"a script recorded pins the file's table",
         {"--headless", "--keys", "k", "--record", "r"},
         keys,
         {},
         Player::Headless,
         9,
         "fi",
         false,
         true,
         true},
    };
    for (const Case& c : cases) {
        const ResolvedSetup r = Resolve(c, DataHere());
        ASSERT_EQ(r.error, "") << c.what;
        const RunSetup& s = r.setup;
        EXPECT_EQ(s.player, c.player) << c.what;
        EXPECT_EQ(s.seed, c.seed) << c.what;
        EXPECT_EQ(s.language, c.language) << c.what;
        EXPECT_EQ(s.scores.has_value(), c.carriedTable) << c.what;
        if (c.carriedTable) {
            EXPECT_EQ((*s.scores)[0], 'a') << c.what;
        }
        EXPECT_EQ(s.pinScores, c.pinned) << c.what;
        EXPECT_EQ(s.saveScores, c.saved) << c.what;
    }
}

TEST(RunSetup, AReplayNeedsTheRecordingsSeed) {
    const Case c{"",   {"--replay", "p"}, "key a\n", {}, Player::Terminal, {}, "", false, false,
                 false};
    EXPECT_EQ(Resolve(c, DataHere()).error, "p: no seed item: not a recording");
}

// The run moves into a data folder found elsewhere: what it writes later is found from
// where it started.
TEST(RunSetup, PathsAreFoundFromWhereTheRunStarted) {
    const Case c{"",
                 {"--headless", "--keys", "k", "--record", "r.rec", "--screen", "/abs/s.txt",
                  "--cells", "c/cells", "--png", "p.png"},
                 "key a\n",
                 {},
                 Player::Headless,
                 {},
                 "",
                 false,
                 false,
                 false};
    RunFiles elsewhere;
    elsewhere.dataDir = "/usr/share/games/kasettihuma";
    elsewhere.scoreFile = "/home/p/.local/share/kasettihuma/SCORES.DAT";
    elsewhere.scoreFolder = "/home/p/.local/share/kasettihuma";
    const RunSetup moved = Resolve(c, elsewhere).setup;
    EXPECT_EQ(moved.dataDir, elsewhere.dataDir);
    EXPECT_EQ(moved.scoreFile, elsewhere.scoreFile);
    EXPECT_EQ(moved.scoreFolder, elsewhere.scoreFolder);
    EXPECT_EQ(moved.script, "k");  // read before the run moves
    EXPECT_EQ(moved.record, "/start/r.rec");
    EXPECT_EQ(moved.screen, "/abs/s.txt");
    EXPECT_EQ(moved.cells, "/start/c/cells");
    EXPECT_EQ(moved.png, "/start/p.png");

    const RunSetup here = Resolve(c, DataHere()).setup;
    EXPECT_EQ(here.dataDir, "");
    EXPECT_EQ(here.scoreFile, "SCORES.DAT");
    EXPECT_EQ(here.record, "r.rec");
    EXPECT_EQ(here.cells, "c/cells");
}

}  // namespace
}  // namespace kh
