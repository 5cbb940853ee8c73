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

// What becomes of the score table.
enum class Table {
    Loaded,         // the file's, read at the start and saved
    Pinned,         // the file's as it is before the game, fixed then, and saved
    Carried,        // the script's, and no list of the player's touched
    CarriedSaved,   // the script's, the result saved into the run's list
    LoadedUnsaved,  // the file's, never written
};

struct Start {
    std::vector<std::string> args;
    std::string script;                         // the key script or recording; empty: none
    std::map<std::string, std::string> locale;  // the environment's variables
};

struct Want {
    Player player;
    std::optional<std::uint32_t> seed;
    std::string language;
    Table table;
};

struct Case {
    const char* what;
    Start start;
    Want want;
};

ResolvedSetup Resolve(const Start& c, const RunFiles& files) {
    const ParsedOptions parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.error, "");
    std::optional<KeyScript> script;
    if (!c.script.empty()) {
        const KeyScriptResult read = ParseKeyScript(c.script);
        EXPECT_EQ(read.error, "");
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

Table TableOf(const RunSetup& s) {
    if (s.scores) return s.saveScores ? Table::CarriedSaved : Table::Carried;
    if (s.pinScores) return Table::Pinned;
    return s.saveScores ? Table::Loaded : Table::LoadedUnsaved;
}

TEST(RunSetup, EveryPrecedenceRule) {
    const std::map<std::string, std::string> en = {{"LANG", "en_GB.UTF-8"}};
    const std::map<std::string, std::string> fi = {{"LANGUAGE", "fi"}, {"LANG", "en_GB.UTF-8"}};
    const std::string played = "seed 9\nlang en\n" + kScoresLine + "key a\n";
    const std::string keys = "seed 9\nkey a\n";
    const std::string bare =
        "seed 3\ncheck " + std::string(16, '0') + " " + std::string(8, '0') + "\nkey a\n";
    const std::vector<std::string> check = {"--headless", "--keys", "k"};
    auto with = [](std::vector<std::string> args, std::vector<std::string> more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const auto T = Player::Terminal, W = Player::Window, H = Player::Headless;
    const std::optional<std::uint32_t> none;
    const Case cases[] = {
        // The seed: --seed, else the script's, else the clock's when recording, else none.
        {"a plain game", {{}, "", {}}, {T, none, "fi", Table::Loaded}},
        {"--seed", {{"--seed", "5"}, "", {}}, {T, 5, "fi", Table::Loaded}},
        {"--seed wins over the script's",
         {with(check, {"--seed", "5"}), keys, {}},
         {H, 5, "fi", Table::Loaded}},
        {"the script's seed", {check, keys, {}}, {H, 9, "fi", Table::Loaded}},
        {"a script without a seed", {check, "key a\n", {}}, {H, none, "fi", Table::Loaded}},
        {"recording takes the clock's seed now",
         {{"--window", "--record", "r"}, "", {}},
         {W, kClock, "fi", Table::Pinned}},
        {"recording with --seed",
         {{"--record", "r", "--seed", "5"}, "", {}},
         {T, 5, "fi", Table::Pinned}},
        // The language: --lang, else the recording's, else the locale's; headless runs never
        // read the locale.
        {"the locale", {{}, "", en}, {T, none, "en", Table::Loaded}},
        {"LANGUAGE before LANG", {{"--window"}, "", fi}, {W, none, "fi", Table::Loaded}},
        {"--lang wins over the locale", {{"--lang", "fi"}, "", en}, {T, none, "fi", Table::Loaded}},
        {"headless ignores the locale", {check, keys, en}, {H, 9, "fi", Table::Loaded}},
        {"headless --lang", {with(check, {"--lang", "en"}), keys, {}}, {H, 9, "en", Table::Loaded}},
        // A replay: the recording's seed, language and table, and the player's list untouched.
        {"a replay", {{"--replay", "p"}, played, fi}, {T, 9, "en", Table::Carried}},
        {"a replay with --lang",
         {{"--replay", "p", "--lang", "fi"}, played, en},
         {T, 9, "fi", Table::Carried}},
        {"a replay without a table",
         {{"--window", "--replay", "p"}, bare, {}},
         {W, 3, "fi", Table::LoadedUnsaved}},
        // Checking a recording headless: its table, saved only into a list that is named.
        {"a check", {check, played, en}, {H, 9, "en", Table::Carried}},
        {"a check into a named list",
         {with(check, {"--scores", "L"}), played, {}},
         {H, 9, "en", Table::CarriedSaved}},
        {"a check recorded again keeps its result",
         {with(check, {"--record", "r"}), played, {}},
         {H, 9, "en", Table::CarriedSaved}},
        {"a script recorded pins the file's table",
         {with(check, {"--record", "r"}), keys, {}},
         {H, 9, "fi", Table::Pinned}},
    };
    for (const Case& c : cases) {
        const ResolvedSetup r = Resolve(c.start, DataHere());
        ASSERT_EQ(r.error, "") << c.what;
        const RunSetup& s = r.setup;
        EXPECT_EQ(s.player, c.want.player) << c.what;
        EXPECT_EQ(s.seed, c.want.seed) << c.what;
        EXPECT_EQ(s.language, c.want.language) << c.what;
        EXPECT_EQ(TableOf(s), c.want.table) << c.what;
        if (s.scores) {
            EXPECT_EQ((*s.scores)[0], 'a') << c.what;
        }
    }
}

TEST(RunSetup, AReplayNeedsTheRecordingsSeed) {
    EXPECT_EQ(Resolve({{"--replay", "p"}, "key a\n", {}}, DataHere()).error,
              "p: no seed item: not a recording");
}

// The run moves into a data folder found elsewhere: what it writes later is found from
// where it started.
TEST(RunSetup, PathsAreFoundFromWhereTheRunStarted) {
    const Start c{{"--headless", "--keys", "k", "--record", "r.rec", "--screen", "/abs/s.txt",
                   "--cells", "c/cells", "--png", "p.png"},
                  "key a\n",
                  {}};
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
