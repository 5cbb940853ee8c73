// Whole runs of the program built here, started in an empty folder or beside its data: where
// it reads, where the score list lands, and the one line each wrong place gives.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/ScoreFiles.h"
#include "tests/support/ScreenCells.h"
#include "tests/support/TestPictures.h"

namespace kh::test {
namespace {

namespace fs = std::filesystem;

// Declines both offers, plays one game to its early end (every prompt Enter, no fans left
// after the second episode with seed 42), declines the replay: the exit saves the list.
std::string ShortGame() {
    std::string s = "seed 42\nkey n\nkey n\nkey x\nwait 300\nkey x\n";
    for (int k = 0; k < 12; ++k) s += "wait 2000\nkey enter\n";
    return s + "wait 2000\nkey n\n";
}

// What a folder holds, leaving out the harness's own files (".keys", ".stderr" ...).
std::set<std::string> Listing(const std::string& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
        const std::string rel = fs::relative(e.path(), dir).string();
        if (rel.front() != '.') names.insert(rel);
    }
    return names;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// HOME and XDG_DATA_HOME inside a scratch folder of their own for every test.
class RunFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("HOME", home_.path().c_str(), 1);
        setenv("XDG_DATA_HOME", (home_.path() + "/xdg").c_str(), 1);
    }
    std::string PlayersList() const { return home_.File("xdg/kasettihuma/SCORES.DAT"); }
    ScratchDir home_;
    ScratchDir cwd_;
    ScratchDir data_;
};

TEST_F(RunFiles, DataElsewhereKeepsTheListInThePlayersFolderOnly) {
    WriteTestPictures(data_);
    const RunResult r = RunProgram(cwd_, ShortGame(), {"--data-dir", data_.path()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Cells(r, 0), Padded("Kiitoksija vaan kovasti kun pelasit Kasettihuma 2.0:aa!"));
    EXPECT_EQ(home_.Read("xdg/kasettihuma/SCORES.DAT"), DefaultScoreFile());
    struct stat st {};
    ASSERT_EQ(stat(home_.File("xdg/kasettihuma").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(Listing(home_.path()),
              (std::set<std::string>{"xdg", "xdg/kasettihuma", "xdg/kasettihuma/SCORES.DAT"}));
    EXPECT_EQ(Listing(cwd_.path()), std::set<std::string>{});
    EXPECT_EQ(Listing(data_.path()), (std::set<std::string>{"GFX.PZX", "GFX2.PZX"}));
}

TEST_F(RunFiles, WithoutXdgDataHomeTheListGoesUnderHome) {
    unsetenv("XDG_DATA_HOME");
    WriteTestPictures(data_);
    const RunResult r = RunProgram(cwd_, ShortGame(), {"--data-dir", data_.path()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(home_.Read(".local/share/kasettihuma/SCORES.DAT"), DefaultScoreFile());
}

TEST_F(RunFiles, DataInTheCurrentDirectoryKeepTheListBesideThem) {
    WriteTestPictures(cwd_);
    const RunResult r = RunProgram(cwd_, ShortGame());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cwd_.Read("SCORES.DAT"), DefaultScoreFile());
    EXPECT_EQ(Listing(home_.path()), std::set<std::string>{});
}

TEST_F(RunFiles, ScoresOptionChoosesTheFileAndMakesNoFolder) {
    WriteTestPictures(data_);
    const RunResult r =
        RunProgram(cwd_, ShortGame(), {"--data-dir", data_.path(), "--scores", "mine.dat"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cwd_.Read("mine.dat"), DefaultScoreFile()) << "relative to where the run started";
    EXPECT_EQ(Listing(home_.path()), std::set<std::string>{});
    EXPECT_EQ(Listing(data_.path()), (std::set<std::string>{"GFX.PZX", "GFX2.PZX"}));
}

// Relative paths of a headless run are the starting folder's, though the run reads its data
// from another.
TEST_F(RunFiles, HeadlessOutputsStayWhereTheyWereAskedFor) {
    WriteTestPictures(data_);
    cwd_.Write("game.keys", "key n\n");
    const RunResult r = RunWithArgs(cwd_, {"--headless", "--keys", "game.keys", "--screen",
                                           "out.txt", "--data-dir", data_.path()});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(cwd_.Read("out.txt").find("Haluatko taustatarinan? (n/y)"), std::string::npos);
}

TEST_F(RunFiles, EachWrongPlaceIsOneLineAndNothingIsWritten) {
    WriteTestPictures(data_);
    cwd_.Write("plain", "x");
    fs::create_directory(cwd_.File("empty"));
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    const Case cases[] = {
        {{"--data-dir", "missing"}, "kasettihuma: --data-dir 'missing': no such directory"},
        {{"--data-dir", "plain"}, "kasettihuma: --data-dir 'plain': not a directory"},
        {{"--data-dir", "empty"},
         "kasettihuma: --data-dir 'empty': no GFX.PZX there, so no game data"},
        {{"--data-dir", data_.path(), "--scores", "empty"},
         "kasettihuma: --scores 'empty': is a directory"},
        {{"--data-dir", data_.path(), "--scores", "nowhere/s.dat"},
         "kasettihuma: --scores 'nowhere/s.dat': its folder '" + cwd_.File("nowhere") +
             "': no such directory"},
        {{"--data-dir", data_.path(), "--scores", "plain/s.dat"},
         "kasettihuma: --scores 'plain/s.dat': its folder '" + cwd_.File("plain") +
             "': not a directory"},
    };
    for (const Case& c : cases) {
        for (const bool headless : {false, true}) {
            std::vector<std::string> args = c.args;
            if (headless)
                args.insert(args.end(),
                            {"--headless", "--keys", "/dev/null", "--screen", "out.txt"});
            const RunResult r = RunWithArgs(cwd_, args);
            EXPECT_EQ(r.status, 1) << c.line;
            EXPECT_EQ(r.err, c.line + "\n");
            EXPECT_EQ(Listing(cwd_.path()), (std::set<std::string>{"empty", "plain"}));
            EXPECT_EQ(Listing(home_.path()), std::set<std::string>{});
        }
    }
}

// A folder for the list that cannot be made: the game is played, and the exit says in its
// one line that the list could not be kept.
TEST_F(RunFiles, AFolderThatCannotBeMadeIsPlayedAndToldAtTheExit) {
    WriteTestPictures(data_);
    home_.Write("plain", "x");
    setenv("XDG_DATA_HOME", home_.File("plain/xdg").c_str(), 1);
    const RunResult r = RunProgram(cwd_, ShortGame(), {"--data-dir", data_.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screen.find("Ei onnistunu topscorejen päivitys!"), std::string::npos);
    EXPECT_EQ(Listing(home_.path()), std::set<std::string>{"plain"});
}

// Started where no data is, the old line about the first picture and then one line naming
// the places looked in.
TEST_F(RunFiles, NoDataAnywhereKeepsTheOldLineAndNamesThePlaces) {
    struct Case {
        bool gfx;
        const char* missing;
    };
    for (const Case& c : {Case{false, "GFX.PZX"}, Case{true, "GFX2.PZX"}}) {
        ScratchDir cwd;
        if (c.gfx) WriteGfx(cwd);
        const RunResult r = RunProgram(cwd, "key n\n");
        EXPECT_EQ(r.status, 1);
        const std::string old = "\n\rFile " + std::string(c.missing) + " puuttuu.\n\r";
        ASSERT_EQ(r.err.substr(0, old.size()), old);
        const std::vector<std::string> rest = Lines(r.err.substr(old.size()));
        ASSERT_EQ(rest.size(), 1u) << r.err;
        EXPECT_NE(rest[0].find(cwd.path() + " (current directory)"), std::string::npos) << rest[0];
        EXPECT_NE(rest[0].find("(installed data)"), std::string::npos) << rest[0];
        EXPECT_NE(rest[0].find("--data-dir DIR"), std::string::npos) << rest[0];
        // The screen as the game had it when it missed the picture: cleared, 80 x 25.
        EXPECT_EQ(Lines(r.screen), std::vector<std::string>(25, std::string(80, ' ')));
        EXPECT_EQ(Listing(home_.path()), std::set<std::string>{});
    }
}

TEST_F(RunFiles, HelpNamesThisRunsPlaces) {
    WriteTestPictures(data_);
    const RunResult away = RunWithArgs(cwd_, {"--help", "--data-dir", data_.path()});
    EXPECT_EQ(away.status, 0);
    EXPECT_NE(away.out.find("this run reads them from " + data_.path() + "\n"), std::string::npos)
        << away.out;
    EXPECT_NE(away.out.find("this run keeps it in " + PlayersList() + "\n"), std::string::npos);
    EXPECT_NE(away.out.find("man 6 kasettihuma"), std::string::npos);

    WriteTestPictures(cwd_);
    const RunResult here = RunWithArgs(cwd_, {"--help"});
    EXPECT_NE(here.out.find("this run reads them from " + cwd_.path() + "\n"), std::string::npos);
    EXPECT_NE(here.out.find("this run keeps it in " + cwd_.File("SCORES.DAT") + "\n"),
              std::string::npos);
    EXPECT_EQ(Listing(home_.path()), std::set<std::string>{}) << "--help makes no folder";
}

}  // namespace
}  // namespace kh::test
