// What the console hands its front-end: the whole screen after attaching and after a mode
// change, else only the runs of cells that differ from the previous Show.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <vector>

#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "console/ShownScreen.h"
#include "tests/support/InProcess.h"

namespace kh::test {
namespace {

// A run as {row, column, length}.
using Stretch = std::array<int, 3>;

class ConsoleDiff : public InProcessTest {
  protected:
    void SetUp() override {
        InProcessTest::SetUp();
        Seen().KeepShows();
        textmode(C4350);
        ShowScreen();
    }
    const Shown& Last() const { return Seen().Shows().back(); }
    std::vector<Stretch> Stretches() const {
        std::vector<Stretch> runs;
        for (const CellSpan& s : Last().changed) runs.push_back({s.row, s.column, s.length});
        return runs;
    }
    static void Put(int column, int row, std::uint8_t ch, std::uint8_t attr) {
        ruutu[CellOffset(row, column)] = ch;
        ruutu[CellOffset(row, column) + 1] = attr;
        ScreenWritten(static_cast<int>(CellOffset(row, column)), kCellBytes);
    }
    static std::vector<Stretch> WholeRows(int rows) {
        std::vector<Stretch> spans;
        for (int r = 0; r < rows; ++r) spans.push_back({r, 0, kScreenColumns});
        return spans;
    }
};

TEST_F(ConsoleDiff, ChangedCellsComeAsRunsOfARow) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<Stretch> want;
    };
    const Case cases[] = {
        {"nothing", [] {}, {}},
        {"one cell", [] { Put(5, 3, 'x', 7); }, {{3, 5, 1}}},
        {"a run, a gap, a cell",
         [] {
             for (int c = 10; c < 14; ++c) Put(c, 0, 'a', 7);
             Put(15, 0, 'b', 7);
         },
         {{0, 10, 4}, {0, 15, 1}}},
        {"the attribute alone", [] { Put(0, 49, 0, 0x1F); }, {{49, 0, 1}}},
        {"the last cell", [] { Put(79, 49, 'z', 7); }, {{49, 79, 1}}},
        {"rows in order",
         [] {
             Put(1, 40, 'q', 7);
             Put(2, 2, 'q', 7);
         },
         {{2, 2, 1}, {40, 1, 1}}},
        {"a cell written again as it was", [] { Put(5, 3, 'x', 7); }, {}},
        // The diff reads four cells a word: runs that start, end or cross where words meet.
        {"the last cell of a word and the first of the next",
         [] {
             Put(3, 6, 'm', 7);
             Put(4, 6, 'm', 7);
         },
         {{6, 3, 2}}},
        {"a run across two words",
         [] {
             for (int c = 2; c < 9; ++c) Put(c, 7, 'r', 7);
         },
         {{7, 2, 7}}},
        {"every other cell",
         [] {
             for (int c = 0; c < 6; c += 2) Put(c, 8, 'e', 7);
         },
         {{8, 0, 1}, {8, 2, 1}, {8, 4, 1}}},
        {"a whole row",
         [] {
             for (int c = 0; c < 80; ++c) Put(c, 20, 'w', 2);
         },
         {{20, 0, 80}}},
    };
    for (const Case& c : cases) {
        c.change();
        ShowScreen();
        EXPECT_FALSE(Last().modeChanged) << c.what;
        EXPECT_EQ(Last().rows, 50) << c.what;
        EXPECT_EQ(Stretches(), c.want) << c.what;
    }
}

// Against a cell-by-cell compare: random runs of bytes, single bytes, and writes that leave
// cells as they were.
TEST_F(ConsoleDiff, RandomChangesComeAsTheRunsOfACellByCellCompare) {
    std::mt19937 random(14);
    for (int round = 0; round < 300; ++round) {
        const std::vector<std::uint8_t> was(ruutu, ruutu + kScreenBytes);
        const auto changes = random() % 200;
        for (std::size_t k = 0; k < changes; ++k) {
            const std::size_t at = random() % kScreenBytes;
            const std::size_t length = random() % 2 == 0 ? 1 : random() % 40;
            for (std::size_t b = at; b < at + length && b < was.size(); ++b)
                ruutu[b] = static_cast<std::uint8_t>(random() % 3);
            ScreenWritten(static_cast<int>(at), static_cast<int>(length));
        }
        std::vector<Stretch> want;
        for (int r = 0; r < 50; ++r) {
            const auto differs = [&](int c) {
                const std::size_t at = CellOffset(r, c);
                return ruutu[at] != was[at] || ruutu[at + 1] != was[at + 1];
            };
            for (int c = 0; c < kScreenColumns; ++c) {
                if (!differs(c)) continue;
                const int start = c;
                while (c < kScreenColumns && differs(c)) ++c;
                want.push_back({r, start, c - start});
            }
        }
        ShowScreen();
        ASSERT_EQ(Stretches(), want) << "round " << round;
    }
}

TEST_F(ConsoleDiff, AModeChangeSendsTheWholeScreenOnce) {
    textmode(C80);
    ShowScreen();
    EXPECT_TRUE(Last().modeChanged);
    EXPECT_EQ(Last().rows, 25);
    EXPECT_EQ(Stretches(), WholeRows(25));
    ShowScreen();
    EXPECT_FALSE(Last().modeChanged);
    EXPECT_TRUE(Stretches().empty());
    textmode(C4350);
    ShowScreen();
    EXPECT_TRUE(Last().modeChanged);
    EXPECT_EQ(Stretches(), WholeRows(50));
}

// A front-end attached later has seen nothing: it is sent everything, though nothing changed.
TEST_F(ConsoleDiff, AFrontendAttachedLaterIsSentTheWholeScreen) {
    Put(3, 4, 'k', 0x4E);
    ShowScreen();
    Keys("");
    Seen().KeepShows();
    ShowScreen();
    ASSERT_EQ(Seen().Shows().size(), 1u);
    EXPECT_TRUE(Last().modeChanged);
    EXPECT_EQ(Stretches(), WholeRows(50));
    EXPECT_EQ(Last().Char(3, 4), 'k');
    EXPECT_EQ(Last().Attr(3, 4), 0x4E);
}

// Keeps its own copy of the screen from the runs it is sent, and wants them only at times.
class Follower final : public Frontend {
  public:
    void Show(const ScreenView& view) override {
        if (wants) copy.Take(view);
    }
    bool WantsChanges() const override { return wants; }
    bool KeyWaiting() override { return false; }
    std::uint8_t TakeKey() override { return 13; }
    void Wait(int) override {}

    bool wants = true;
    ShownScreen copy;
};

// Shows that spared the diff leave nothing behind: the first show that wants changes again
// brings the front-end's copy up to date.
TEST_F(ConsoleDiff, AFrontendThatWantsChangesAgainIsBroughtUpToDate) {
    Follower follower;
    AttachFrontend(&follower);
    ShowScreen();
    follower.wants = false;
    Put(3, 4, 'k', 0x4E);
    ShowScreen();
    Put(70, 40, 'j', 0x1F);
    ShowScreen();
    follower.wants = true;
    Put(0, 0, 'a', 7);
    ShowScreen();
    EXPECT_EQ(
        std::vector<std::uint8_t>(follower.copy.Cells(), follower.copy.Cells() + kScreenBytes),
        std::vector<std::uint8_t>(ruutu, ruutu + kScreenBytes));
    AttachFrontend(nullptr);
}

}  // namespace
}  // namespace kh::test
