// The score table in memory and in "SCORES.DAT": load, save, qualification and insertion.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "console/OldConsole.h"
#include "game/ResetProgram.h"
#include "scores/ScoreTable.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScoreFiles.h"

namespace kh {
namespace {

using test::ScoreRecord;
using test::ScratchDir;

// Drives the global names array and the functions around it directly, then compares raw bytes: the
// table as a memory image, the file as read back, and the text screen where a failed save reports
// itself. The table is 240 bytes, ten records of a 20-byte name field and a 4-byte money value.
// Tests that touch the file run in a scratch directory made current, because the code under test
// opens "SCORES.DAT" relative to it. The table, screen and current directory are shared by the
// whole process, so the fixtures set what their tests depend on.
std::string TableBytes() {
    return std::string(reinterpret_cast<const char*>(names), sizeof(names));
}

// A size mismatch fails the test but returns only from this helper, so the caller goes on with the
// table unchanged.
void SetTable(std::string_view bytes) {
    ASSERT_EQ(bytes.size(), sizeof(names));
    std::memcpy(names, bytes.data(), bytes.size());
}

// A table whose records are told apart by their money: 1000, 900, ..., 100.
std::string Descending() {
    std::string t;
    for (int k = 0; k < 10; ++k) t += ScoreRecord("P" + std::to_string(k), 1000 - 100 * k);
    return t;
}

// Rows count from 0. A cell is two bytes, character then colour, so the step of 2 picks out the
// characters.
std::string ScreenRow(int row) {
    std::string s;
    for (int c = 0; c < 80; ++c) s += static_cast<char>(ruutu[row * kRowBytes + c * 2]);
    return s;
}

class ScoreFile : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
        Reload();
    }
    // The table is saved only once it was read; a list this run did not read is another
    // run's, which a run that added nothing leaves alone.
    static void Reload() {
        ResetProgram();
        LoadScores();
        std::memset(names, 0, sizeof(names));
        textmode(C80);
    }
    void TearDown() override { std::filesystem::current_path(old_); }

    // Counts every directory entry, hidden ones included, so a temporary file left by a save makes
    // this false.
    bool OnlyScoresFile() const {
        int count = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir_.path())) ++count;
        return count == 1 && dir_.Exists("SCORES.DAT");
    }

    ScratchDir dir_;
    std::filesystem::path old_;
};

TEST_F(ScoreFile, NoFileGivesTheDefaultTable) {
    LoadScores();
    for (const Name& n : names) {
        // " - Ei Yksikään -" in code page 437: ä is 132.
        EXPECT_STREQ(n.nimi, " - Ei Yksik\x84\x84n -");
        EXPECT_EQ(n.money, 0);
    }
}

TEST_F(ScoreFile, ADirectoryOfThatNameCountsAsNoFile) {
    std::filesystem::create_directory(dir_.File("SCORES.DAT"));
    LoadScores();
    EXPECT_STREQ(names[0].nimi, " - Ei Yksik\x84\x84n -");
    EXPECT_STREQ(names[9].nimi, " - Ei Yksik\x84\x84n -");
}

// The bytes a file holds land in order; everything beyond its end keeps what it held.
TEST_F(ScoreFile, LoadTakesWhatTheFileHoldsAndNoMore) {
    // The filler 0xAA is neither zero nor a byte of the files below, so a byte the load cleared or
    // overwrote by mistake shows up.
    const std::string before(240, '\xAA');
    struct Case {
        const char* what;
        std::string file;
        std::string want;
    };
    const std::string full = Descending();
    // One whole record of 24 bytes plus the six of "Toinen" makes 30, so bytes 30 to 239 must keep
    // the filler.
    const std::string thirty = ScoreRecord("Ensimmainen", 12345) + "Toinen";
    const Case cases[] = {
        {"empty file", "", before},
        {"30 bytes", thirty, thirty + before.substr(30)},
        {"exactly 240", full, full},
        {"longer than 240", full + ScoreRecord("Ylimaarainen", 5), full},
        {"one byte", "Q", "Q" + before.substr(1)},
    };
    for (const Case& c : cases) {
        dir_.Write("SCORES.DAT", c.file);
        // Refilled for each case, or the bytes loaded by the previous one would pass for kept
        // ones.
        SetTable(before);
        LoadScores();
        EXPECT_EQ(TableBytes(), c.want) << c.what;
    }
}

// An empty file is not a missing one: no default names are put in, and the zeros from SetUp stay.
TEST_F(ScoreFile, AnEmptyFileAtProgramStartGivesTenEmptyRows) {
    dir_.Write("SCORES.DAT", "");
    LoadScores();
    EXPECT_EQ(TableBytes(), std::string(240, '\0'));
}

TEST_F(ScoreFile, ThirtyBytesFillTheFirstRecordAndSixNameBytesOfTheSecond) {
    dir_.Write("SCORES.DAT", ScoreRecord("Eka", -7) + "Tokana");
    LoadScores();
    EXPECT_STREQ(names[0].nimi, "Eka");
    EXPECT_EQ(names[0].money, -7);
    // Bytes 24 to 29 of the file land in the second name field; its other 14 bytes are still the
    // zeros from SetUp.
    EXPECT_EQ(std::string(names[1].nimi, 20), "Tokana" + std::string(14, '\0'));
    EXPECT_EQ(names[1].money, 0);
    for (int k = 2; k < 10; ++k) EXPECT_EQ(names[k].money, 0) << k;
}

TEST_F(ScoreFile, SaveWritesTheMemoryImage) {
    // Bytes after a terminator are written as they stand, and money little-endian.
    std::string t = Descending();
    // The explicit length carries the text past its embedded zero. Twenty bytes replace twenty, so
    // the later records keep their offsets.
    t.replace(0, 20, std::string("Ab\0garbage-after-zed", 20));
    // Offset 24 * 9 + 20 = 236 is the money of the tenth record, the last four bytes of the table.
    // This overload stops at a zero byte, so none of the four may be zero.
    t.replace(24 * 9 + 20, 4, "\x01\x02\x03\x84");
    SetTable(t);
    SaveScores();
    EXPECT_EQ(dir_.Read("SCORES.DAT"), t);
    EXPECT_EQ(names[9].money, static_cast<std::int32_t>(0x84030201u));
    EXPECT_TRUE(OnlyScoresFile());
    EXPECT_EQ(ScreenRow(0), std::string(80, ' '));  // no message
}

TEST_F(ScoreFile, SaveReplacesALongerFileWhole) {
    dir_.Write("SCORES.DAT", std::string(1000, 'x'));
    Reload();
    SetTable(Descending());
    SaveScores();
    EXPECT_EQ(dir_.Read("SCORES.DAT"), Descending());
    EXPECT_TRUE(OnlyScoresFile());
}

TEST_F(ScoreFile, SaveKeepsThePermissionsOfTheOldFile) {
    dir_.Write("SCORES.DAT", "old");
    // 0640 differs from the 0644 a new file gets under the common mask 022, so a replacement that
    // forgot to copy the mode would show.
    ASSERT_EQ(chmod(dir_.File("SCORES.DAT").c_str(), 0640), 0);
    SaveScores();
    struct stat st {};
    ASSERT_EQ(stat(dir_.File("SCORES.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ScoreFile, ANewFileGetsTheUsualPermissions) {
    // Pins the mask so the result does not depend on who runs the test: 0666 without 022 is 0644.
    // It is put back right after the save, before an assertion can leave the test.
    const mode_t mask = umask(022);
    SaveScores();
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(dir_.File("SCORES.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// A link named "SCORES.DAT" stays a link; the file it names gets the table, replaced whole.
TEST_F(ScoreFile, SaveGoesThroughALinkToTheFileItNames) {
    std::filesystem::create_directory(dir_.File("real"));
    dir_.Write("real/scores.bin", "old");
    std::filesystem::create_symlink("real/scores.bin", dir_.File("SCORES.DAT"));
    Reload();
    SetTable(Descending());
    SaveScores();
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("SCORES.DAT")));
    EXPECT_EQ(dir_.Read("real/scores.bin"), Descending());
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir_.File("real")))
        ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left";
}

// A link to a file not made yet: the save makes that file, as opening the link would have.
TEST_F(ScoreFile, SaveThroughALinkToAMissingFileMakesThatFile) {
    std::filesystem::create_directory(dir_.File("real"));
    std::filesystem::create_symlink("real/scores.bin", dir_.File("SCORES.DAT"));
    Reload();
    SetTable(Descending());
    SaveScores();
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("SCORES.DAT")));
    EXPECT_EQ(dir_.Read("real/scores.bin"), Descending());
}

// The byte 0x84 is ä in code page 437. The escape ends there because the following i is not a
// hexadecimal digit.
constexpr const char* kSaveFailed = "Ei onnistunu topscorejen p\x84ivitys!";

TEST_F(ScoreFile, ADirectoryNamedScoresDatIsLeftAndTheMessageShown) {
    std::filesystem::create_directory(dir_.File("SCORES.DAT"));
    dir_.Write("SCORES.DAT/inside", "keep");
    gotoxy(1, 3);
    textcolor(7);
    SetTable(Descending());
    SaveScores();
    EXPECT_EQ(ScreenRow(2), kSaveFailed + std::string(80 - std::strlen(kSaveFailed), ' '));
    EXPECT_EQ(ruutu[2 * kRowBytes + 1], 7);  // in the colour that was current
    EXPECT_TRUE(std::filesystem::is_directory(dir_.File("SCORES.DAT")));
    EXPECT_EQ(dir_.Read("SCORES.DAT/inside"), "keep");
    EXPECT_TRUE(OnlyScoresFile());
    // The message ends its line.
    text_info ti;
    gettextinfo(&ti);
    EXPECT_EQ(ti.curx, 1);
    EXPECT_EQ(ti.cury, 4);
}

// Permissions stop ordinary users only: as root, the save runs in a child that has become
// "nobody". True when the save showed its failure message.
bool SaveFailsAsOrdinaryUser() {
    // Clearing the screen first puts the message, if one comes, at the start of row 0, where the
    // comparison looks for it.
    auto save = [] {
        textmode(C80);
        SaveScores();
        return ScreenRow(0).substr(0, std::strlen(kSaveFailed)) == kSaveFailed;
    };
    if (geteuid() != 0) return save();
    const pid_t pid = fork();
    if (pid == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        // The child's table and screen are copies, so its exit status is the only way to report
        // back: 0 for the message shown, 1 for none, 2 for a failed change of user. _exit skips
        // the test framework's own exit work in the child.
        _exit(save() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become nobody";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file that can be written, in a directory where no file can be made beside it: the old
// save wrote it in place, and so does this one rather than lose the results.
TEST_F(ScoreFile, AWritableFileInAReadOnlyDirectoryIsWrittenInPlace) {
    ScratchDir inner;
    inner.Write("SCORES.DAT", std::string(300, 'x'));
    ASSERT_EQ(chmod(inner.File("SCORES.DAT").c_str(), 0666), 0);
    ASSERT_EQ(chmod(inner.path().c_str(), 0555), 0);
    std::filesystem::current_path(inner.path());
    Reload();
    SetTable(Descending());
    EXPECT_FALSE(SaveFailsAsOrdinaryUser());
    std::filesystem::current_path(dir_.path());
    EXPECT_EQ(inner.Read("SCORES.DAT"), Descending());
}

// What the old in-place save could not open is refused before anything is written, and
// whatever stood there stays as it was.
TEST_F(ScoreFile, WhatCannotBeWrittenIsLeftWholeAndTheMessageShown) {
    const std::string old = Descending();
    struct Case {
        const char* what;
        bool oldFile;
        mode_t fileMode;
        mode_t dirMode;
    };
    const Case cases[] = {
        {"read-only file in a writable directory", true, 0444, 0777},
        {"no file in a read-only directory", false, 0, 0555},
    };
    for (const Case& c : cases) {
        ScratchDir inner;
        if (c.oldFile) {
            inner.Write("SCORES.DAT", old);
            ASSERT_EQ(chmod(inner.File("SCORES.DAT").c_str(), c.fileMode), 0);
        }
        ASSERT_EQ(chmod(inner.path().c_str(), c.dirMode), 0);
        std::filesystem::current_path(inner.path());
        // A zeroed table differs from the old file's contents, so even a partial write would be
        // noticed.
        std::memset(names, 0, sizeof(names));
        EXPECT_TRUE(SaveFailsAsOrdinaryUser()) << c.what;
        std::filesystem::current_path(dir_.path());
        EXPECT_EQ(inner.Exists("SCORES.DAT"), c.oldFile) << c.what;
        if (c.oldFile) {
            EXPECT_EQ(inner.Read("SCORES.DAT"), old) << c.what;
        }
        int entries = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(inner.path()))
            ++entries;
        EXPECT_EQ(entries, c.oldFile ? 1 : 0) << c.what << ": a temporary file was left";
    }
}

TEST(Qualifies, StrictlyMoreThanTheTenthOfAFinishedGame) {
    struct Case {
        std::int32_t tenth;
        std::int32_t money;
        bool aborted;
        bool want;
    };
    // With a tenth of 500, a game of 500 ties and fails while 501 passes; an aborted game fails
    // even with 1000000. Negative values check that the tenth itself is compared, not zero.
    const Case cases[] = {
        {0, 1, false, true},      {0, 0, false, false},    {0, 1, true, false},
        {500, 500, false, false}, {500, 501, false, true}, {500, 1000000, true, false},
        {-5, -1, false, true},    {-5, -5, false, false},  {INT_MIN, INT_MIN + 1, false, true},
        {7, -1, false, false},
    };
    for (const Case& c : cases) {
        std::memset(names, 0, sizeof(names));
        names[9].money = c.tenth;
        names[0].money = INT_MIN;  // only the tenth counts, whatever the order
        EXPECT_EQ(Qualifies(c.money, c.aborted), c.want)
            << c.tenth << " " << c.money << " " << c.aborted;
    }
}

// Works on memory alone. Each test starts from P0/1000 down to P9/100, and Names() flattens the
// table so that order, names and money are checked in one comparison.
class Insert : public ::testing::Test {
  protected:
    void SetUp() override { SetTable(Descending()); }
    static std::string Names() {
        std::string s;
        for (const Name& n : names) s += std::string(n.nimi) + "/" + std::to_string(n.money) + " ";
        return s;
    }
};

TEST_F(Insert, ANewBestGoesFirstAndTheTenthIsDropped) {
    InsertScore("Uusi", 5000);
    EXPECT_EQ(Names(),
              "Uusi/5000 P0/1000 P1/900 P2/800 P3/700 P4/600 P5/500 P6/400 P7/300 P8/200 ");
}

TEST_F(Insert, ATieGoesBelowEveryEqualEntry) {
    // Raising P3 from 700 to 800 keeps the table in descending order and gives the new 800 two
    // equals to go below.
    names[3].money = 800;  // P2 and P3 now both 800
    InsertScore("Tasan", 800);
    EXPECT_EQ(Names(),
              "P0/1000 P1/900 P2/800 P3/800 Tasan/800 P4/600 P5/500 P6/400 P7/300 P8/200 ");
}

TEST_F(Insert, OneMoreThanTheTenthReplacesIt) {
    InsertScore("Viimeinen", 101);
    EXPECT_EQ(Names(),
              "P0/1000 P1/900 P2/800 P3/700 P4/600 P5/500 P6/400 P7/300 P8/200 Viimeinen/101 ");
}

TEST_F(Insert, TheNameIsStoredAsTypedAndTheRestOfTheFieldKept) {
    // 150 is below P8's 200, so the entry lands in the tenth record, whose filler shows which
    // bytes the insertion touched.
    std::memset(names[9].nimi, 'z', 20);
    InsertScore("100% %s", 150);
    // Seven characters and a terminator are written, and the last 12 filler bytes remain. The
    // percent signs would come out changed if the name were used as a format string.
    EXPECT_EQ(std::string(names[9].nimi, 20), std::string("100% %s\0zzzzzzzzzzzz", 20));
    InsertScore("", 120);  // still below P8's 200: the same record again
    EXPECT_EQ(names[9].nimi[0], '\0');
    // An empty name writes only its terminator over the first character, so the rest of the
    // previous name is still there.
    EXPECT_EQ(std::string(names[9].nimi + 1, 6), "00% %s");
    EXPECT_EQ(names[9].money, 120);
}

// The longest name that fits: 19 characters and the terminator use all 20 bytes, and the money
// starts right after them.
TEST_F(Insert, NineteenCharactersFillTheFieldUpToItsTerminator) {
    InsertScore("abcdefghijklmnopqrs", 2000);
    EXPECT_EQ(std::string(names[0].nimi, 20), std::string("abcdefghijklmnopqrs\0", 20));
}

}  // namespace
}  // namespace kh
