// Start-up as a player meets it: the pictures, the two offers, the score screen, the title
// animation and the scrolling intro, whole runs of the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/ScreenCells.h"
#include "tests/support/TestPictures.h"

namespace kh::test {
namespace {

constexpr int kOutOfKeys = 3;
constexpr std::size_t kMode3Cells = 25 * 160;
constexpr std::size_t kMode64Cells = 50 * 160;

// A "SCORES.DAT" that is a pipe holding a table: reading it would take the bytes out, and
// writing a new file would put a plain file in its place.
class ScoresPipe {
  public:
    explicit ScoresPipe(const ScratchDir& dir) : path_(dir.File("SCORES.DAT")) {
        EXPECT_EQ(mkfifo(path_.c_str(), 0644), 0);
        // Both ends open here, so the program's open never waits.
        fd_ = open(path_.c_str(), O_RDWR | O_NONBLOCK);
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(write(fd_, kTable.data(), kTable.size()), static_cast<ssize_t>(kTable.size()));
    }
    ~ScoresPipe() { close(fd_); }
    bool StillAPipe() const {
        struct stat st {};
        return lstat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
    std::string Left() const {
        std::string got(1000, '\0');
        const ssize_t n = read(fd_, got.data(), got.size());
        got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return got;
    }
    inline static const std::string kTable = std::string(240, 'T');

  private:
    std::string path_;
    int fd_ = -1;
};

TEST(Startup, AMissingPictureEndsTheRunBeforeTheScoresAreTouched) {
    struct Case {
        const char* missing;
        bool writeGfx;
        bool writeGfx2;
    };
    for (const Case& c : {Case{"GFX.PZX", false, true}, Case{"GFX2.PZX", true, false},
                          Case{"GFX.PZX", false, false}}) {
        ScratchDir dir;
        if (c.writeGfx) WriteGfx(dir);
        if (c.writeGfx2) WriteGfx2(dir);
        ScoresPipe scores(dir);
        const RunResult r = RunProgram(dir, "key n\nkey n\nkey x\n");
        EXPECT_EQ(r.status, 1) << c.missing;
        // The old line, then one naming where the data was looked for.
        const std::string old = "\n\rFile " + std::string(c.missing) + " puuttuu.\n\r";
        EXPECT_EQ(r.err.substr(0, old.size()), old) << c.missing;
        EXPECT_NE(r.err.find(dir.path() + " (current directory)", old.size()), std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find('\n', old.size()), r.err.size() - 1) << r.err;
        EXPECT_TRUE(scores.StillAPipe()) << c.missing;
        EXPECT_EQ(scores.Left(), ScoresPipe::kTable) << c.missing << ": the table was read";
        // The screen files show the screen as it stood: cleared, 80 x 25.
        std::string blank;
        for (int row = 0; row < 25; ++row) blank += std::string(80, ' ') + "\n";
        EXPECT_EQ(r.screen, blank) << c.missing;
        EXPECT_EQ(r.cells.size(), 25u * 160u) << c.missing;
    }
}

// Below the palette's poem and dots (rows 0 to 3) the offers follow one under the other.
TEST(Startup, OnlyALowerCaseYShowsTheInstructions) {
    struct Case {
        const char* keys;
        std::vector<std::string> rows;  // from row 4 on; the rest of the screen blank
    };
    const Case cases[] = {
        {"key Y\n", {"Haluatko peliohjeet? (n/y)", "==>", "Haluatko taustatarinan? (n/y)", "==>"}},
        {"key n\n", {"Haluatko peliohjeet? (n/y)", "==>", "Haluatko taustatarinan? (n/y)", "==>"}},
        {"key y\n",
         {"Haluatko peliohjeet? (n/y)", "==>", "Ohjeita riittää", "toinen rivi", "",
          "Haluatko taustatarinan? (n/y)", "==>"}},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        WriteTestPictures(dir);
        dir.Write("KHUMA.DOC", Cp("Ohjeita riittää\r\ntoinen rivi\n"));
        const RunResult r = RunProgram(dir, c.keys);
        EXPECT_EQ(r.status, kOutOfKeys) << c.keys;
        ASSERT_EQ(r.cells.size(), kMode3Cells) << c.keys;
        for (int row = 4; row < 25; ++row) {
            const std::size_t k = static_cast<std::size_t>(row - 4);
            EXPECT_EQ(Cells(r, row), Padded(k < c.rows.size() ? c.rows[k] : ""))
                << c.keys << " row " << row;
        }
        if (std::string(c.keys) == "key y\n") {
            EXPECT_EQ(r.Attr(0, 6), 7);   // the file in light grey
            EXPECT_EQ(r.Attr(0, 9), 15);  // and the next prompt in white again
        }
    }
}

// The story offer: a 'y' always waits for one more key, even when there is no story to show.
TEST(Startup, AYesToTheStoryWaitsForAKeyAfterIt) {
    struct Case {
        const char* what;
        bool story;
        const char* keys;
        std::size_t cells;  // 80 x 25 while it still waits, 80 x 50 once at the score screen
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"no story, y, no key",
         false,
         "key n\nkey y\n",
         kMode3Cells,
         {"Haluatko taustatarinan? (n/y)", "==>"}},
        {"no story, y, a key", false, "key n\nkey y\nkey x\n", kMode64Cells, {}},
        {"story, y, no key",
         true,
         "key n\nkey y\n",
         kMode3Cells,
         {"Haluatko taustatarinan? (n/y)", "==>", "Olipa kerran", ""}},
        {"story, y, a key", true, "key n\nkey y\nkey x\n", kMode64Cells, {}},
        {"story, Y", true, "key n\nkey Y\n", kMode64Cells, {}},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        WriteTestPictures(dir);
        if (c.story) dir.Write("TARINA.TXT", "Olipa kerran\n");
        const RunResult r = RunProgram(dir, c.keys);
        EXPECT_EQ(r.status, kOutOfKeys) << c.what;
        EXPECT_EQ(r.cells.size(), c.cells) << c.what;
        for (std::size_t k = 0; k < c.rows.size(); ++k)
            EXPECT_EQ(Cells(r, 6 + static_cast<int>(k)), Padded(c.rows[k])) << c.what << " " << k;
    }
}

// With no key after the score screen, the run stops when the program has polled for ten
// virtual seconds: the title takes 500 + 20 x 200 + 500 ms, so the intro has drawn
// 5000 / 100 = 50 frames (pan and pan2 went 0..49), and its third line stands on row 48.
TEST(Startup, TheTitleAndFiftyIntroFramesFillTheFirstTenSeconds) {
    ScratchDir dir;
    WriteTestPictures(dir);
    const RunResult r = RunProgram(dir, "seed 7\nkey n\nkey n\nkey x\n");
    ASSERT_EQ(r.status, kOutOfKeys);
    ASSERT_EQ(r.cells.size(), kMode64Cells);
    constexpr int pan = 49, far = 49 / 2;
    int wrong = 0;
    for (int row = 0; row < 40; ++row) {
        for (int col = 0; col < 80; ++col) {
            const std::uint8_t near = GfxPixel(pan + col, 160 + row);
            const std::uint8_t p = near != 0 ? near : GfxPixel(far + col, 120 + row);
            if (r.Char(col, row) != kPixelChar || r.Attr(col, row) != PixelAttr(p)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << "landscape cells that are not frame 50's";
    EXPECT_EQ(Cells(r, 47, 19, 60), Padded("...Draftaus on kielletty Donaldsissa...", 41));
    EXPECT_EQ(r.Attr(19, 47), 15);
    for (int row = 40; row < 50; ++row) {
        if (row == 47) continue;
        EXPECT_EQ(Cells(r, row), std::string(80, ' ')) << row;
    }
    EXPECT_EQ(Cells(r, 47, 0, 19), std::string(19, ' '));
}

// One key, whenever it comes during the title or the intro, skips the rest, and the flush
// after the intro takes it: the first purchase prompt finds no digit typed.
TEST(Startup, OneKeySkipsTheIntroAndIsNotSeenByTheGame) {
    struct Case {
        const char* what;
        const char* keys;
    };
    const Case cases[] = {
        {"typed with the score screen's key", "key x\ntype 1\n"},
        {"in the wait after the first tile", "key x\nwait 300\ntype 1\n"},
        {"in the middle of the title", "key x\nwait 2100\ntype 1\n"},
        {"during the intro lines", "key x\nwait 7550\ntype 1\n"},
        {"while the last line waits", "key x\nwait 40000\ntype 1\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        WriteTestPictures(dir);
        const RunResult r = RunProgram(dir, std::string("seed 3\nkey n\nkey n\n") + c.keys);
        EXPECT_EQ(r.status, kOutOfKeys) << c.what;
        EXPECT_EQ(Cells(r, 0, 0, 40), Padded("Jakson nimi: Midnight on the Firing Line", 40))
            << c.what;
        // The purchase prompt's entry line, left of the figure: nothing typed behind "==>".
        int entryRow = -1;
        for (int row = 0; row < 50; ++row)
            if (Cells(r, row, 0, 50).find("==>") != std::string::npos) entryRow = row;
        ASSERT_GE(entryRow, 0) << c.what;
        const std::string entry = Cells(r, entryRow, 0, 50);
        const std::size_t at = entry.find("==>");
        EXPECT_EQ(entry.substr(at + 3, 2), Cp("▄ ")) << c.what;
        EXPECT_NE(Cells(r, entryRow - 1, 0, 50).find("Montako kasettia ostat?"), std::string::npos)
            << c.what;
    }
}

}  // namespace
}  // namespace kh::test
