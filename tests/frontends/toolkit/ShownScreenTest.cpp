// A front-end's copy of what it was shown, taken from ScreenViews alone.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "console/ScreenCapture.h"
#include "console/ShownScreen.h"
#include "game/ResetProgram.h"

namespace kh {
namespace {

// Feeds hand-made ScreenViews to a ShownScreen and checks which cells its copy takes, then checks
// the copy a ScreenCapture makes of the real console. Cells is the memory a view points into. The
// tests of partial updates fill it with 'a', have that taken as a mode change, refill it with 'b'
// and take it again, so a cell's letter tells which take it came from. A view holds a pointer and
// not the cells, so the Cells object must outlive its use.
struct Cells {
    std::array<std::uint8_t, kScreenBytes> bytes{};
    void Fill(std::uint8_t ch, std::uint8_t attribute) {
        for (std::size_t i = 0; i < bytes.size(); i += kCellBytes) {
            bytes[i] = ch;
            bytes[i + 1] = attribute;
        }
    }
    // The cursor is fixed, visible at column 3 of row 4; the whole-screen test expects these
    // values back.
    ScreenView View(int rows, std::span<const CellSpan> changed, bool modeChanged) const {
        return {bytes.data(), rows, 3, 4, true, modeChanged, changed};
    }
};

std::uint8_t CharAt(const ShownScreen& s, int row, int column) {
    return s.Cells()[CellOffset(row, column)];
}

TEST(ShownScreenTest, AModeChangeTakesEveryRowAndChangesOnlyTheirRuns) {
    Cells c;
    c.Fill('a', 0x17);
    ShownScreen shown;
    shown.Take(c.View(kTallScreenRows, {}, true));
    EXPECT_EQ(shown.Rows(), kTallScreenRows);
    EXPECT_EQ(CharAt(shown, 49, 79), 'a');
    // Every cell changes in memory, but the view names only two runs: the copy takes those.
    c.Fill('b', 0x17);
    // A run is row, column, length: {2, 10, 3} covers columns 10 to 12, so 9 and 13 must keep
    // their 'a', and {49, 78, 2} ends exactly at the tall screen's last cell.
    const std::vector<CellSpan> runs = {{2, 10, 3}, {49, 78, 2}};
    shown.Take(c.View(kTallScreenRows, runs, false));
    EXPECT_EQ(CharAt(shown, 2, 9), 'a');
    EXPECT_EQ(CharAt(shown, 2, 10), 'b');
    EXPECT_EQ(CharAt(shown, 2, 12), 'b');
    EXPECT_EQ(CharAt(shown, 2, 13), 'a');
    EXPECT_EQ(CharAt(shown, 49, 79), 'b');
    EXPECT_EQ(CharAt(shown, 0, 0), 'a');
}

TEST(ShownScreenTest, RunsOutsideTheScreenAreLeftOut) {
    Cells c;
    c.Fill('a', 7);
    ShownScreen shown;
    shown.Take(c.View(kShortScreenRows, {}, true));
    c.Fill('b', 7);
    // Only the fourth run leaves anything to copy, the one cell at column 79. The run {3, -2, 5}
    // is dropped whole, not cut down to columns 0 to 2, which is why row 3 must still begin with
    // 'a'.
    const std::vector<CellSpan> runs = {
        {25, 0, 80}, {-1, 0, 80}, {3, -2, 5}, {4, 79, 20}, {5, 10, 0},
    };
    shown.Take(c.View(kShortScreenRows, runs, false));
    EXPECT_EQ(CharAt(shown, 4, 79), 'b');  // clipped at the last column
    EXPECT_EQ(CharAt(shown, 4, 78), 'a');
    EXPECT_EQ(CharAt(shown, 3, 0), 'a');
    EXPECT_EQ(CharAt(shown, 5, 10), 'a');
    // Column 79 is where an unchecked start of -2 would show: two cells before row 3 lies column
    // 78 of row 2, and the next is its column 79.
    for (int r = 0; r < kShortScreenRows; ++r) {
        if (r == 4) continue;
        EXPECT_EQ(CharAt(shown, r, 79), 'a') << r;
    }
}

TEST(ShownScreenTest, ANewRowCountIsAModeChangeEvenUnmarked) {
    Cells c;
    c.Fill('a', 7);
    ShownScreen shown;
    shown.Take(c.View(kShortScreenRows, {}, true));
    c.Fill('b', 7);
    // No runs and no mode change are given, so only the differing row count can make the copy take
    // row 40.
    shown.Take(c.View(kTallScreenRows, {}, false));
    EXPECT_EQ(shown.Rows(), kTallScreenRows);
    EXPECT_EQ(CharAt(shown, 40, 0), 'b');
}

TEST(ShownScreenTest, ItsViewCoversTheWholeScreenWithTheCursor) {
    Cells c;
    c.Fill('x', 0x4E);
    ShownScreen shown;
    shown.Take(c.View(kShortScreenRows, {}, true));
    const ScreenView v = shown.View();
    EXPECT_TRUE(v.modeChanged);
    EXPECT_EQ(v.rows, kShortScreenRows);
    EXPECT_EQ(v.cursorColumn, 3);
    EXPECT_EQ(v.cursorRow, 4);
    EXPECT_TRUE(v.cursorVisible);
    ASSERT_EQ(v.changed.size(), static_cast<std::size_t>(kShortScreenRows));
    for (int r = 0; r < kShortScreenRows; ++r) {
        const CellSpan& s = v.changed[static_cast<std::size_t>(r)];
        EXPECT_EQ(s.row, r);
        EXPECT_EQ(s.column, 0);
        EXPECT_EQ(s.length, kScreenColumns);
    }
}

// The text is written before the capture is attached, so the copy can only come from the screen as
// it then stood. The console is shared by the whole process, hence the reset at both ends and the
// detaching of the local capture.
TEST(ScreenCaptureTest, AttachedAfterARunItTakesTheConsoleAsLeft) {
    ResetProgram();
    textmode(C4350);
    gotoxy(5, 7);
    textcolor(14);
    cprintf("Loppu");
    _setcursortype(_NOCURSOR);
    ScreenCapture capture;
    AttachFrontend(&capture);
    ShowScreen();
    AttachFrontend(nullptr);
    const ShownScreen& s = capture.Screen();
    EXPECT_EQ(s.Rows(), kTallScreenRows);
    EXPECT_FALSE(s.CursorVisible());
    // gotoxy counts from 1, so (5, 7) is column 4 of row 6 here; the five letters then move the
    // cursor on to column 9.
    EXPECT_EQ(s.CursorColumn(), 9);
    EXPECT_EQ(s.CursorRow(), 6);
    EXPECT_EQ(std::vector<std::uint8_t>(s.Cells(), s.Cells() + kScreenBytes),
              std::vector<std::uint8_t>(ruutu, ruutu + kScreenBytes));
    EXPECT_EQ(CharAt(s, 6, 4), 'L');
    ResetProgram();
}

}  // namespace
}  // namespace kh
