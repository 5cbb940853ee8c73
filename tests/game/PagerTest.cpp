// The text file pager in process: what it prints, where it stops for a key, how it reads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/OldConsole.h"
#include "console/ShowTextFile.h"
#include "game/ResetProgram.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/InProcess.h"

namespace kh::test {
namespace {

class Pager : public InProcessTest {
  protected:
    void SetUp() override {
        InProcessTest::SetUp();
        Fresh();
    }
    // A blank 80 x 25 screen in white, as the offers leave it; no keys.
    void Fresh() {
        ResetProgram();
        textmode(C80);
        textcolor(15);
        clrscr();
        Keys("");
    }
    // 0 when the pager returned, 3 when it wanted a key the script did not have.
    static int Show(const char* name) {
        return Run([name] { ShowTextFile(name); });
    }
    // The row's characters without the blanks at its end.
    static std::string Row(int row) {
        std::string s = Cells(row);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    static std::pair<int, int> Cursor() {
        text_info ti;
        gettextinfo(&ti);
        return {ti.curx, ti.cury};
    }
    static int Colour() {
        text_info ti;
        gettextinfo(&ti);
        return ti.attribute;
    }
    static std::string Lines(int from, int to, const char* end = "\n") {
        std::string s;
        for (int k = from; k <= to; ++k) s += "L" + std::to_string(k) + end;
        return s;
    }
    std::size_t Prompts() const { return Seen().AtKeyReads().size(); }
};

TEST_F(Pager, AMissingFileShowsNothingAndLeavesWhite) {
    textattr(0x02);
    EXPECT_EQ(Show("KHUMA.DOC"), 0);
    for (int row = 0; row < 25; ++row) EXPECT_EQ(Row(row), "") << row;
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    EXPECT_EQ(Colour(), 15);
}

TEST_F(Pager, AnEmptyFileIsOneLineEnd) {
    dir_.Write("KHUMA.DOC", "");
    textattr(0x02);
    EXPECT_EQ(Show("KHUMA.DOC"), 0);
    for (int row = 0; row < 25; ++row) EXPECT_EQ(Row(row), "") << row;
    EXPECT_EQ(Cursor(), std::make_pair(1, 2));
    EXPECT_EQ(Colour(), 15);
}

TEST_F(Pager, TwentyThreeLinesNeedNoKey) {
    dir_.Write("KHUMA.DOC", Lines(1, 23));
    EXPECT_EQ(Show("KHUMA.DOC"), 0);  // no key was asked for
    EXPECT_EQ(Row(0), "");
    for (int k = 1; k <= 23; ++k) EXPECT_EQ(Row(k), "L" + std::to_string(k));
    EXPECT_EQ(Attr(0, 1), 7);
    EXPECT_EQ(Cursor(), std::make_pair(1, 25));
    EXPECT_EQ(Colour(), 15);
}

// The 24th line end brings the prompt on a line of its own; after the key one more line end,
// and the pager is done.
TEST_F(Pager, TheTwentyFourthLineEndAsksForAKey) {
    dir_.Write("KHUMA.DOC", Lines(1, 24));
    EXPECT_EQ(Show("KHUMA.DOC"), headless::kOutOfKeysStatus);
    EXPECT_EQ(Row(0), "L1");
    EXPECT_EQ(Row(23), "L24");
    EXPECT_EQ(Row(24), "---Paina nappia---");
    EXPECT_EQ(Attr(0, 24), 7);

    Fresh();
    dir_.Write("KHUMA.DOC", Lines(1, 24));
    Keys("key x\n");
    EXPECT_EQ(Show("KHUMA.DOC"), 0);
    EXPECT_EQ(Prompts(), 1u);
    EXPECT_EQ(Row(0), "L2");
    EXPECT_EQ(Row(22), "L24");
    EXPECT_EQ(Row(23), "---Paina nappia---");
    EXPECT_EQ(Row(24), "");
    EXPECT_EQ(Cursor(), std::make_pair(1, 25));
    EXPECT_EQ(Colour(), 15);
}

// Pages of 24 lines: the count starts again after every prompt, and long lines that wrap on
// the screen still count once. Carriage returns are dropped wherever they stand, so CR LF
// and LF files look the same at every prompt.
TEST_F(Pager, PagesLookTheSameWithEitherLineEnd) {
    const std::string longLine(100, 'w');
    std::vector<std::vector<std::vector<std::uint8_t>>> runs;
    for (const char* end : {"\n", "\r\n", "\r\r\n"}) {
        Fresh();
        dir_.Write("KHUMA.DOC", Lines(1, 10, end) + longLine + end + Lines(12, 50, end));
        Keys("key x\nkey x\nkey x\n");
        EXPECT_EQ(Show("KHUMA.DOC"), 0);
        ASSERT_EQ(Prompts(), 2u) << "prompts after line ends 24 and 48";
        runs.emplace_back();
        for (const Shown& s : Seen().AtKeyReads()) runs.back().push_back(s.cells);
        // At the second prompt: line 48 just above it.
        const Shown& second = Seen().AtKeyReads()[1];
        std::string above;
        for (int c = 0; c < 3; ++c) above += static_cast<char>(second.Char(c, 23));
        EXPECT_EQ(above, "L48");
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[0], runs[2]);
}

TEST_F(Pager, HowTheFileIsRead) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> rows;  // from row 1
        std::pair<int, int> cursor;
    };
    const Case cases[] = {
        {"carriage returns alone run the text together", "ab\rcd\ref\n", {"abcdef", ""}, {1, 3}},
        {"a last line without a line end", "eka\nvika", {"eka", "vika"}, {5, 3}},
        {"Ctrl-Z ends the file",
         "ennen\x1A"
         "jälkeen\nlisää\n",
         {"ennen", ""},
         {6, 2}},
        {"control codes as glyphs, tabs kept", "a\tb\x01\n", {"a\tb\x01", ""}, {1, 3}},
    };
    for (const Case& c : cases) {
        Fresh();
        dir_.Write("KHUMA.DOC", c.file);
        EXPECT_EQ(Show("KHUMA.DOC"), 0) << c.what;
        for (std::size_t k = 0; k < c.rows.size(); ++k)
            EXPECT_EQ(Row(1 + static_cast<int>(k)), c.rows[k]) << c.what;
        EXPECT_EQ(Cursor(), c.cursor) << c.what;
    }
}

// What is not a regular file is skipped as a missing one is: a FIFO would block the open,
// an endless device would never let the pager reach a key read.
TEST_F(Pager, OnlyRegularFilesAreShown) {
    ASSERT_EQ(mkfifo(dir_.File("KHUMA.DOC").c_str(), 0666), 0);
    std::filesystem::create_symlink("/dev/zero", dir_.File("TARINA.TXT"));
    std::filesystem::create_directory(dir_.File("DIR.TXT"));
    for (const char* name : {"KHUMA.DOC", "TARINA.TXT", "DIR.TXT"}) {
        const int status = RunInChild([name] {
            ResetProgram();
            textmode(C80);
            textattr(0x02);
            if (Show(name) != 0) return 10;
            for (int row = 0; row < 25; ++row)
                if (!Row(row).empty()) return 11;
            return Colour() == 15 && Cursor() == std::make_pair(1, 1) ? 0 : 12;
        });
        EXPECT_EQ(status, 0) << name << " (-1: blocked; 10: asked for a key; 11: printed)";
    }
}

// A page ends at its 24th line end or after 64 KiB, whichever comes first, so the pager
// never goes long without a key read. Pages of long lines below that bound are as before.
TEST_F(Pager, APageIsAtMostSixtyFourKibibytes) {
    struct Case {
        const char* what;
        std::string file;
        std::size_t prompts;
    };
    const std::string wide(2000, 'w');
    std::string longLines;
    for (int k = 0; k < 30; ++k) longLines += wide + "\r\n";
    const Case cases[] = {
        {"200 KiB without a line end", std::string(200 * 1024, 'z'), 3},
        {"200 KiB of carriage returns", std::string(200 * 1024, '\r'), 3},
        {"exactly 64 KiB", std::string(64 * 1024, 'z'), 1},
        {"one byte short of 64 KiB", std::string(64 * 1024 - 1, 'z'), 0},
        {"30 lines of 2000 characters", longLines, 1},
    };
    for (const Case& c : cases) {
        Fresh();
        dir_.Write("KHUMA.DOC", c.file);
        Keys("key x\nkey x\nkey x\nkey x\n");
        EXPECT_EQ(Show("KHUMA.DOC"), 0) << c.what;
        EXPECT_EQ(Prompts(), c.prompts) << c.what;
    }
    // At the first bound the prompt stands on a line of its own below the text.
    Fresh();
    dir_.Write("KHUMA.DOC", std::string(200 * 1024, 'z'));
    EXPECT_EQ(Show("KHUMA.DOC"), headless::kOutOfKeysStatus);
    EXPECT_EQ(Row(24), "---Paina nappia---");
    EXPECT_EQ(Row(23), std::string(65536 % 80, 'z'));
    EXPECT_EQ(Row(22), std::string(80, 'z'));
}

}  // namespace
}  // namespace kh::test
