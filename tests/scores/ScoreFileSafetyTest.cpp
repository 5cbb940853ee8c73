// The score file where it is not a plain file in a plain directory: devices, FIFOs, files
// that cannot be read, a save that fails part way, temporaries left by a killed save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "console/OldConsole.h"
#include "game/ResetProgram.h"
#include "scores/ScoreTable.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RunProgram.h"

namespace kh {
namespace {

using test::RunInChild;
using test::ScratchDir;

constexpr const char* kSaveFailed = "Ei onnistunu topscorejen p\x84ivitys!";

std::string Table(char fill) {
    std::string t;
    for (int k = 0; k < 10; ++k) {
        std::string r(20, '\0');
        r[0] = fill;
        r[1] = static_cast<char>('0' + k);
        const auto money = static_cast<std::uint32_t>(1000 - 100 * k);
        for (int b = 0; b < 4; ++b) r += static_cast<char>((money >> (8 * b)) & 0xFF);
        t += r;
    }
    return t;
}

void SetTable(const std::string& bytes) {
    std::memcpy(names, bytes.data(), sizeof names);
}

bool MessageShown() {
    std::string row;
    for (int c = 0; c < 80; ++c) row += static_cast<char>(ruutu[c * 2]);
    return row.starts_with(kSaveFailed);
}

bool IsDefaultTable() {
    for (const Name& n : names)
        if (std::strcmp(n.nimi, " - Ei Yksik\x84\x84n -") != 0 || n.money != 0) return false;
    return true;
}

// Loads, saves `table` and tells what the save said: 0 no message, 1 the message.
int LoadAndSave(const std::string& table) {
    ResetProgram();
    textmode(C80);
    LoadScores();
    SetTable(table);
    SaveScores();
    return MessageShown() ? 1 : 0;
}

class ScoreFileSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        // Children that become "nobody" work in here too.
        ASSERT_EQ(chmod(dir_.path().c_str(), 0777), 0);
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override { std::filesystem::current_path(old_); }

    int Entries() const {
        int count = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir_.path())) ++count;
        return count;
    }

    ScratchDir dir_;
    std::filesystem::path old_;
};

// Loads and saves through SCORES.DAT, which is the null device `node` or a link to it: the
// device is written the old way and stays.
void ExpectDeviceKept(const std::string& node, bool viaLink) {
    EXPECT_EQ(RunInChild([] { return LoadAndSave(Table('a')); }), 0);
    struct stat st {};
    ASSERT_EQ(lstat(node.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device was replaced";
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
    EXPECT_EQ(std::filesystem::is_symlink("SCORES.DAT"), viaLink);
}

bool MakeNullDevice(const std::string& path) {
    return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// Through a link: to a null device of our own where one can be made (root), else the
// system's.
TEST_F(ScoreFileSafety, ADeviceIsWrittenTheOldWayAndNeverReplaced) {
    const bool ownNode = MakeNullDevice(dir_.File("null"));
    const std::string device = ownNode ? dir_.File("null") : "/dev/null";
    std::filesystem::create_symlink(device, dir_.File("SCORES.DAT"));
    ExpectDeviceKept(device, true);
    EXPECT_EQ(Entries(), ownNode ? 2 : 1);
}

TEST_F(ScoreFileSafety, ADeviceNodeItselfIsWrittenTheOldWayAndNeverReplaced) {
    if (!MakeNullDevice(dir_.File("SCORES.DAT")))
        GTEST_SKIP() << "making a device node takes root: " << std::strerror(errno);
    ExpectDeviceKept(dir_.File("SCORES.DAT"), false);
    EXPECT_EQ(Entries(), 1);
}

// The null device reads as an empty file, as with the old program: no byte of the table
// changes (at program start that is ten empty rows).
TEST_F(ScoreFileSafety, ALinkToTheNullDeviceReadsAsAnEmptyFile) {
    std::filesystem::create_symlink("/dev/null", dir_.File("SCORES.DAT"));
    SetTable(Table('z'));
    LoadScores();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(names), sizeof names), Table('z'));
}

// A FIFO would block the load and the save forever; it is taken for a file that cannot be
// read, and left as it is.
TEST_F(ScoreFileSafety, AFifoIsRefusedWithoutBlocking) {
    ASSERT_EQ(mkfifo(dir_.File("SCORES.DAT").c_str(), 0666), 0);
    const int status = RunInChild([] {
        ResetProgram();
        textmode(C80);
        LoadScores();
        if (!IsDefaultTable()) return 10;
        SetTable(Table('f'));
        SaveScores();
        return MessageShown() ? 0 : 11;
    });
    EXPECT_EQ(status, 0) << "-1: blocked; 10: not the default table; 11: no message";
    struct stat st {};
    ASSERT_EQ(lstat(dir_.File("SCORES.DAT").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Entries(), 1);
}

// A FIFO that takes the file's place while the game runs is met by the exit save itself: it
// must neither block there nor take the table, whether anyone reads it or not.
TEST_F(ScoreFileSafety, AFifoMadeAfterTheLoadIsRefusedByTheSaveWithoutBlocking) {
    struct Case {
        const char* what;
        bool fileAtLoad;
        bool reader;
    };
    const Case cases[] = {{"no file at the load, nobody reading", false, false},
                          {"a file at the load, nobody reading", true, false},
                          {"a file at the load, a reader waiting", true, true}};
    for (const Case& c : cases) {
        std::filesystem::remove(dir_.File("SCORES.DAT"));
        if (c.fileAtLoad) dir_.Write("SCORES.DAT", Table('o'));
        const std::string fifo = dir_.File("SCORES.DAT");
        const bool reader = c.reader;
        const int status = RunInChild([&fifo, reader] {
            ResetProgram();
            textmode(C80);
            LoadScores();
            std::filesystem::remove(fifo);
            if (mkfifo(fifo.c_str(), 0666) != 0) return 20;
            const int readEnd = reader ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
            if (reader && readEnd < 0) return 21;
            SetTable(Table('f'));
            SaveScores();
            char byte = 0;
            if (reader && read(readEnd, &byte, 1) > 0) return 12;
            return MessageShown() ? 0 : 11;
        });
        EXPECT_EQ(status, 0) << c.what << " (-1: blocked; 11: no message; 12: written into)";
        struct stat st {};
        ASSERT_EQ(lstat(fifo.c_str(), &st), 0) << c.what;
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << c.what << ": replaced";
        EXPECT_EQ(Entries(), 1) << c.what << ": something was left beside it";
    }
}

// A file the player can write but not read holds a list this run never saw.
TEST_F(ScoreFileSafety, AFileThatCannotBeReadIsNeverOverwritten) {
    const std::string old = Table('o');
    dir_.Write("SCORES.DAT", old);
    ASSERT_EQ(chmod(dir_.File("SCORES.DAT").c_str(), 0222), 0);
    const int status = RunInChild(
        [] {
            ResetProgram();
            textmode(C80);
            LoadScores();
            if (!IsDefaultTable()) return 10;
            SaveScores();
            return MessageShown() ? 0 : 11;
        },
        true);
    EXPECT_EQ(status, 0) << "10: not the default table; 11: no message";
    ASSERT_EQ(chmod(dir_.File("SCORES.DAT").c_str(), 0644), 0);
    EXPECT_EQ(dir_.Read("SCORES.DAT"), old);
    EXPECT_EQ(Entries(), 1);
}

// No temporary can be made beside a file whose name is too long to take the suffix, so the
// save writes it in place; when that write fails part way (a file size limit), the old bytes
// go back and the message is shown.
TEST_F(ScoreFileSafety, AnInPlaceWriteThatFailsPutsTheOldBytesBack) {
    const std::string longName(250, 's');
    std::filesystem::create_symlink(longName, dir_.File("SCORES.DAT"));
    struct Case {
        const char* what;
        std::string old;
        rlim_t limit;  // bytes a file may grow to; 0 for none
        bool fails;
    };
    const Case cases[] = {
        {"shorter file, the table goes past the limit", std::string(30, 'x'), 100, true},
        {"empty file", "", 50, true},
        {"shorter file, no limit", std::string(30, 'x'), 0, false},
        {"longer file, no limit", std::string(1000, 'x'), 0, false},
    };
    for (const Case& c : cases) {
        dir_.Write(longName, c.old);
        const rlim_t limit = c.limit;
        const int status = RunInChild([limit] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit r{limit, limit};
            if (limit != 0 && setrlimit(RLIMIT_FSIZE, &r) != 0) return 20;
            return LoadAndSave(Table('n'));
        });
        EXPECT_EQ(status, c.fails ? 1 : 0) << c.what;
        EXPECT_EQ(dir_.Read(longName), c.fails ? c.old : Table('n')) << c.what;
        EXPECT_EQ(Entries(), 2) << c.what << ": something was left beside the file";
    }
}

// A save killed before its rename leaves "SCORES.DAT.XXXXXX"; the next save removes such
// files and nothing else. One held locked belongs to a save still running.
// Only what a save of ours makes and leaves when it is killed: a player's copies beside the
// list, whatever they are called, stay.
TEST_F(ScoreFileSafety, OnlyOurOwnStaleTemporariesAreRemovedAtTheNextSave) {
    const std::string ours = ".SCORES.DAT.kasettihuma-save-";
    std::filesystem::create_directory(dir_.File("sub"));
    std::filesystem::create_directory(dir_.File(ours + "Dir123"));
    dir_.Write("target", "t");
    std::filesystem::create_symlink("target", dir_.File(ours + "Lnk123"));
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {ours + "a1B2c3", true},
        {ours + "XXXXXX", true},
        {ours + "a1B2c", false},
        {ours + "a1B2c3d", false},
        {ours + "a1-2c3", false},
        {"SCORES.DAT.a1B2c3", false},
        {"SCORES.DAT.backup", false},
        {"SCORES.DAT.261231", false},
        {".OTHER.DAT.kasettihuma-save-a1B2c3", false},
        {"sub/" + ours + "a1B2c3", false},
        {ours + "Dir123", false},
        {ours + "Lnk123", false},
        {ours + "Lck123", false},
    };
    for (const Case& c : cases)
        if (!std::filesystem::exists(dir_.File(c.name))) dir_.Write(c.name, "left");
    const int held = open(dir_.File(ours + "Lck123").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    EXPECT_EQ(RunInChild([] { return LoadAndSave(Table('s')); }), 0);
    close(held);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(dir_.File(c.name))),
                  !c.removed)
            << c.name;
    EXPECT_EQ(dir_.Read("target"), "t");
    EXPECT_EQ(dir_.Read("SCORES.DAT.backup"), "left");
    EXPECT_EQ(dir_.Read("SCORES.DAT"), Table('s'));
}

}  // namespace
}  // namespace kh
