// Where a run looks for its data and keeps its scores, over real folders: the current one,
// an installed one, the player's own, and whatever the options name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DataLocation.h"
#include "tests/support/RunProgram.h"

namespace kh::test {
namespace {

namespace fs = std::filesystem;

// Neither the open nor the write is checked, so the parent folder must exist already, or no file
// appears and nothing is said.
void Touch(const std::string& path) {
    std::ofstream(path) << "x";
}

// How much of the game's data a folder holds. Each level is a longer prefix of kDataFiles, so no
// level has a later file without the earlier ones.
enum class Files { kNone, kGfxOnly, kPictures, kAll };

// Makes the folder even for kNone, so "no data" in these tests means an empty folder and not a
// missing one. It only adds files: filling the same folder again with a lower level leaves the
// earlier files there.
void Fill(const std::string& dir, Files files) {
    fs::create_directories(dir);
    const int count = files == Files::kNone       ? 0
                      : files == Files::kGfxOnly  ? 1
                      : files == Files::kPictures ? 2
                                                  : 4;
    for (int k = 0; k < count; ++k) Touch(dir + "/" + kDataFiles[k]);
}

class Lookup : public ::testing::Test {
  protected:
    ScratchDir root_;  // first: the paths below lie in it
    // Input() reads these paths when it is called, so a test that wants other folders assigns them
    // first.
    std::string cwd = root_.File("cwd");
    std::string installed = root_.File("prefix/share/games/kasettihuma");
    std::string xdg = root_.File("xdg");

    // Puts the data on the disk and returns a lookup that points at it, with both options left
    // unset. The xdg and home folders are only named here, not made. Tests change the returned
    // fields afterwards to reach the special cases.
    LookupInput Input(Files inCwd, Files inInstalled) const {
        Fill(cwd, inCwd);
        Fill(installed, inInstalled);
        LookupInput in;
        in.currentDir = cwd;
        in.installedDir = installed;
        in.xdgDataHome = xdg;
        in.home = root_.File("home");
        return in;
    }
};

TEST_F(Lookup, TheCurrentDirectoryFirstThenTheInstalledFolder) {
    struct Case {
        Files cwd;
        Files installed;
        bool inCwd;  // else installed
    };
    const Case cases[] = {
        {Files::kAll, Files::kAll, true},
        {Files::kAll, Files::kNone, true},
        {Files::kNone, Files::kAll, false},
        {Files::kGfxOnly, Files::kAll, false},
        // Without the texts the installed game wins; the old way is kept when nothing else
        // is there.
        {Files::kPictures, Files::kAll, false},
        {Files::kPictures, Files::kNone, true},
        {Files::kNone, Files::kPictures, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.cwd) << " " << int(c.installed));
        // New folders for each case, since Fill never removes anything: after {kAll, kAll}, the
        // next case {kAll, kNone} would still find a full installed folder.
        ScratchDir fresh;
        cwd = fresh.File("cwd");
        installed = fresh.File("installed");
        const RunFiles r = LocateRunFiles(Input(c.cwd, c.installed));
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.dataDir, c.inCwd ? cwd : installed);
        EXPECT_EQ(r.dataInCurrentDir, c.inCwd);
        // Data in the current directory keeps the list beside it under a relative name, with no
        // folder to make. In the other cases the file and its folder are both given in the
        // player's own place.
        EXPECT_EQ(r.scoreFile, c.inCwd ? "SCORES.DAT" : xdg + "/kasettihuma/SCORES.DAT");
        EXPECT_EQ(r.scoreFolder, c.inCwd ? "" : xdg + "/kasettihuma");
    }
}

TEST_F(Lookup, NoDataAnywhereNamesEveryPlaceAndTheFirstMissingPicture) {
    struct Case {
        Files cwd;
        Files installed;
        const char* missing;
    };
    // The picture named is the one the place that holds some of the data misses.
    for (const Case& c : {Case{Files::kNone, Files::kNone, "GFX.PZX"},
                          Case{Files::kGfxOnly, Files::kGfxOnly, "GFX2.PZX"},
                          Case{Files::kNone, Files::kGfxOnly, "GFX2.PZX"},
                          Case{Files::kGfxOnly, Files::kNone, "GFX2.PZX"}}) {
        ScratchDir fresh;
        cwd = fresh.File("cwd");
        installed = fresh.File("installed");
        const RunFiles r = LocateRunFiles(Input(c.cwd, c.installed));
        EXPECT_EQ(r.dataDir, "");
        // With {kNone, kGfxOnly} the current directory lacks even GFX.PZX, but the installed
        // folder has it and lacks only the second picture, so GFX2.PZX is named.
        EXPECT_EQ(r.missingPicture, c.missing);
        EXPECT_NE(r.error.find(cwd + " (current directory)"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(installed + " (installed data)"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("--data-dir"), std::string::npos) << r.error;
        // A failed lookup gives no score file either.
        EXPECT_EQ(r.scoreFile, "");
    }
    // An executable whose place is unknown has no installed folder to name.
    ScratchDir fresh;
    cwd = fresh.File("cwd");
    LookupInput in = Input(Files::kNone, Files::kNone);
    // Cleared after the call because Input() always sets it; the list of places searched then
    // shrinks to the current directory alone.
    in.installedDir.clear();
    const RunFiles r = LocateRunFiles(in);
    ASSERT_EQ(r.lookedIn.size(), 1u);
    EXPECT_EQ(r.lookedIn[0].path, cwd);
}

// A directory, a FIFO and a symbolic link take the name GFX.PZX in turn. GFX2.PZX is a regular
// file throughout, so the result depends on the first name only. The same input serves every step
// because each lookup looks at the disk again.
TEST_F(Lookup, WhatIsNoRegularFileIsNoDataFile) {
    LookupInput in = Input(Files::kNone, Files::kNone);
    fs::create_directory(cwd + "/GFX.PZX");
    Touch(cwd + "/GFX2.PZX");
    EXPECT_EQ(LocateRunFiles(in).missingPicture, "GFX.PZX");
    fs::remove(cwd + "/GFX.PZX");
    // Asserted, since after a failed mkfifo the name would simply be absent and the next check
    // would pass without testing a FIFO.
    ASSERT_EQ(mkfifo((cwd + "/GFX.PZX").c_str(), 0600), 0);
    EXPECT_EQ(LocateRunFiles(in).missingPicture, "GFX.PZX");
    // A link to a picture is as good as the picture.
    fs::remove(cwd + "/GFX.PZX");
    // A relative link target is resolved from the link's own folder, so this one leads to the
    // GFX2.PZX beside it.
    fs::create_symlink("GFX2.PZX", cwd + "/GFX.PZX");
    EXPECT_EQ(LocateRunFiles(in).error, "");
}

// Started inside the installed folder, the list must still go to the player's own folder.
TEST_F(Lookup, TheInstalledFolderAsCurrentDirectoryIsNeverWrittenInto) {
    LookupInput in = Input(Files::kNone, Files::kAll);
    in.currentDir = installed;
    const RunFiles r = LocateRunFiles(in);
    EXPECT_EQ(r.dataDir, installed);
    // False although the two folders are the same: this flag goes with keeping the list beside the
    // data, which must not happen here.
    EXPECT_FALSE(r.dataInCurrentDir);
    EXPECT_EQ(r.scoreFile, xdg + "/kasettihuma/SCORES.DAT");

    // An explicit choice inside the installed folder is refused with an error, not quietly moved
    // elsewhere.
    in.scoresOption = installed + "/SCORES.DAT";
    EXPECT_NE(LocateRunFiles(in).error.find("installed data folder is never written"),
              std::string::npos);
}

TEST_F(Lookup, DataDirOptionWinsAndItsErrorsAreOneLine) {
    // Both usual places are complete, so the option has to win against each of them, and does so
    // with a folder that holds the pictures alone.
    LookupInput in = Input(Files::kAll, Files::kAll);
    Fill(root_.File("mine"), Files::kPictures);
    Touch(root_.File("plain"));
    fs::create_directory(root_.File("empty"));

    in.dataDirOption = "../mine";  // relative to the current directory
    RunFiles r = LocateRunFiles(in);
    ASSERT_EQ(r.error, "");
    // The result is the resolved path: "../mine" seen from root/cwd becomes root/mine, with no
    // ".." left in it.
    EXPECT_EQ(r.dataDir, root_.File("mine"));
    EXPECT_FALSE(r.dataInCurrentDir);
    EXPECT_EQ(r.scoreFile, xdg + "/kasettihuma/SCORES.DAT");

    struct Case {
        const char* option;
        const char* error;
    };
    for (const Case& c :
         {Case{"../missing", "--data-dir '../missing': no such directory"},
          Case{"../plain", "--data-dir '../plain': not a directory"},
          Case{"../empty", "--data-dir '../empty': no GFX.PZX there, so no game data"}}) {
        in.dataDirOption = c.option;
        r = LocateRunFiles(in);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
        EXPECT_EQ(r.missingPicture, "") << "only the lookup's own failure repeats the old line";
        EXPECT_EQ(r.dataDir, "");
    }
}

TEST_F(Lookup, ScoresOptionAndItsErrors) {
    LookupInput in = Input(Files::kAll, Files::kNone);
    fs::create_directory(root_.File("dir"));
    Touch(root_.File("plain"));

    // Only the folder has to exist beforehand; mine.dat itself is not there yet and that is no
    // error.
    in.scoresOption = "../dir/mine.dat";
    RunFiles r = LocateRunFiles(in);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.scoreFile, root_.File("dir/mine.dat"));
    EXPECT_TRUE(r.dataInCurrentDir);
    EXPECT_EQ(r.scoreFolder, "") << "a chosen file needs no folder made";

    struct Case {
        std::string option;
        std::string error;
    };
    // The messages quote the option as it was typed, but the folder as the resolved path.
    const Case cases[] = {
        {"../dir", "--scores '../dir': is a directory"},
        {"../nowhere/s.dat", "--scores '../nowhere/s.dat': its folder '" + root_.File("nowhere") +
                                 "': no such directory"},
        {"../plain/s.dat",
         "--scores '../plain/s.dat': its folder '" + root_.File("plain") + "': not a directory"},
    };
    for (const Case& c : cases) {
        in.scoresOption = c.option;
        EXPECT_EQ(LocateRunFiles(in).error, c.error);
    }
}

// An absolute XDG_DATA_HOME decides; an empty or relative one gives way to .local/share under the
// home folder. A slash at its end is not doubled.
TEST_F(Lookup, ThePlayersFolderFollowsTheBaseDirectoryRules) {
    struct Case {
        std::string xdg;
        std::string home;
        std::string folder;  // empty: no place at all
    };
    const std::string home = root_.File("home");
    const Case cases[] = {
        {xdg, home, xdg + "/kasettihuma"},
        {"", home, home + "/.local/share/kasettihuma"},
        {"relative/data", home, home + "/.local/share/kasettihuma"},
        {xdg + "/", "", xdg + "/kasettihuma"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Data in the installed folder only, since data in the current directory would keep the
        // list there and never ask for the player's folder. The levels are the same in each case,
        // so the folders can be filled again without fresh ones.
        LookupInput in = Input(Files::kNone, Files::kAll);
        in.xdgDataHome = c.xdg;
        in.home = c.home;
        const RunFiles r = LocateRunFiles(in);
        EXPECT_EQ(r.scoreFolder, c.folder) << c.xdg << " | " << c.home;
        // With no place for the list the game is played all the same.
        EXPECT_EQ(r.error, "");
        // With neither variable set, the reason goes into noScores and the error stays empty; the
        // text points to the option that would give the list a place.
        if (c.folder.empty()) {
            EXPECT_NE(r.noScores.find("--scores FILE"), std::string::npos) << r.noScores;
            EXPECT_EQ(r.scoreFile, "");
        } else {
            EXPECT_EQ(r.scoreFile, c.folder + "/SCORES.DAT");
        }
    }
}

// The last two parts of the path, the folder "games" and the program's name, give way to
// share/games/kasettihuma under the same prefix: /opt/kh/games/kasettihuma has the prefix /opt/kh.
// An empty path gives an empty folder, which the lookup leaves out of its places.
TEST(InstalledDataDir, FollowsTheExecutableWherever) {
    EXPECT_EQ(InstalledDataDir("/usr/games/kasettihuma"), "/usr/share/games/kasettihuma");
    EXPECT_EQ(InstalledDataDir("/opt/kh/games/kasettihuma"), "/opt/kh/share/games/kasettihuma");
    EXPECT_EQ(InstalledDataDir(""), "");
}

}  // namespace
}  // namespace kh::test
