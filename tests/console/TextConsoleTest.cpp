// The console's output rules, checked cell by cell on the screen memory.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "game/ResetProgram.h"

namespace kh {
namespace {

// Each test starts from a freshly reset program in the 80 x 50 mode. Expectations read `ruutu`
// directly, where a cell takes two bytes, the character first and its attribute second.
class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProgram();
        textmode(C4350);
    }
    // The characters of screen row `row` (1-based), columns from..to (1-based, inclusive).
    static std::string Text(int row, int from = 1, int to = 80) {
        std::string s;
        // Both coordinates are 1-based, so Text(3, 80, 80) reads the byte at 2 * kRowBytes + 158.
        for (int c = from; c <= to; ++c)
            s += static_cast<char>(ruutu[(row - 1) * kRowBytes + (c - 1) * 2]);
        return s;
    }
    // The column comes first here, while Text takes the row first.
    static int Attr(int column, int row) {
        return ruutu[(row - 1) * kRowBytes + (column - 1) * 2 + 1];
    }
    // The position is relative to the current window, not to the screen: with window(21, 14, 59,
    // 49), screen cell (22, 15) is reported as (2, 2).
    static std::pair<int, int> Cursor() {
        text_info ti;
        gettextinfo(&ti);
        return {ti.curx, ti.cury};
    }
};

TEST_F(ConsoleTest, WritingTheLastColumnMovesTheCursorToTheNextRowAtOnce) {
    gotoxy(80, 3);
    cprintf("x");
    EXPECT_EQ(Cursor(), std::make_pair(1, 4));
    EXPECT_EQ(Text(3, 80, 80), "x");
}

TEST_F(ConsoleTest, WritingTheBottomRightCellScrollsTheWindow) {
    gotoxy(1, 1);
    cprintf("top");
    gotoxy(80, 50);
    // Set before the scroll, because the row that scrolls in takes the attribute current at that
    // moment.
    textattr(0x1F);
    cprintf("z");
    EXPECT_EQ(Text(49, 80, 80), "z");               // moved up with the rest
    EXPECT_EQ(Text(1, 1, 3), std::string(3, ' '));  // "top" scrolled off (row 2 was blank)
    EXPECT_EQ(Text(50), std::string(80, ' '));
    EXPECT_EQ(Attr(1, 50), 0x1F);  // the new row is blank in the current attribute
    EXPECT_EQ(Cursor(), std::make_pair(1, 50));
}

TEST_F(ConsoleTest, ScrollingStaysInsideASmallWindow) {
    gotoxy(1, 47);
    cprintf("above");
    window(20, 48, 60, 48);
    // The window is a single row, so each line feed scrolls it. The carriage return is needed as
    // well, since a line feed keeps the column. Had the row not been blanked before "second" was
    // written, "secondline" would be left.
    cprintf("\n\rfirst line");
    cprintf("\n\rsecond");
    EXPECT_EQ(Text(48, 20, 30), "second     ");
    EXPECT_EQ(Text(47, 1, 5), "above");
    EXPECT_EQ(Text(48, 1, 19), std::string(19, ' '));
    EXPECT_EQ(Text(49, 20, 30), std::string(11, ' '));
}

TEST_F(ConsoleTest, WrapInsideAWindowGoesToItsLeftColumn) {
    // Columns 21 to 59 make the window 39 wide, so gotoxy(39, 1) is its last column, screen cell
    // (59, 14). The "a" fills it and the "b" wraps to screen cell (21, 15).
    window(21, 14, 59, 49);
    gotoxy(39, 1);
    cprintf("ab");
    EXPECT_EQ(Text(14, 59, 59), "a");
    EXPECT_EQ(Text(15, 21, 21), "b");
    EXPECT_EQ(Cursor(), std::make_pair(2, 2));
}

TEST_F(ConsoleTest, ControlCharacters) {
    struct Case {
        const char* what;
        void (*print)();
        std::pair<int, int> cursor;
        std::string row1;
    };
    // Expected cursors count from (1, 1). In the first case both backspaces leave the cursor in
    // column 1, so the "A" lands there and moves it to column 2.
    const Case cases[] = {
        {"backspace stops at the left edge", [] { cprintf("%c%cA", 8, 8); }, {2, 1}, "A"},
        {"backspace erases nothing", [] { cprintf("AB%c", 8); }, {2, 1}, "AB"},
        {"line feed keeps the column", [] { cprintf("AB\n"); }, {3, 2}, "AB"},
        {"carriage return goes to the first column", [] { cprintf("AB\rC"); }, {2, 1}, "CB"},
        {"other control codes are glyphs", [] { cprintf("%c%c", 7, 9); }, {3, 1}, "\x07\x09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs the cursor back at the top left, whatever the case before it printed.
        textmode(C4350);
        c.print();
        EXPECT_EQ(Cursor(), c.cursor);
        EXPECT_EQ(Text(1, 1, static_cast<int>(c.row1.size())), c.row1);
    }
}

TEST_F(ConsoleTest, Conversions) {
    struct Case {
        void (*print)();
        std::string shown;
    };
    // Expected strings hold code page 437 bytes, one per cell, so the UTF-8 "▄" in a format shows
    // as the single byte DC. A width is a minimum: 123 under %2i keeps all its digits. A percent
    // sign inside a %s argument is printed as it is.
    const Case cases[] = {
        {[] { cprintf("%+i", -16); }, "-16"},
        {[] { cprintf("%+i", 0); }, "+0"},
        {[] { cprintf("%+i", 14); }, "+14"},
        {[] { cprintf("%2i", -5); }, "-5"},
        {[] { cprintf("%2i", 7); }, " 7"},
        {[] { cprintf("%2i", 123); }, "123"},
        {[] { cprintf("%li", INT32_MIN); }, "-2147483648"},
        {[] { cprintf("%i", 100000); }, "100000"},
        {[] { cprintf("%s", "50% off"); }, "50% off"},
        {[] { cprintf("%c▄", 'x'); }, "x\xDC"},
        {[] { cprintf("100%%"); }, "100%"},
        {[] { cprintf("ä├─"); }, "\x84\xC3\xC4"},
    };
    for (const Case& c : cases) {
        textmode(C4350);
        c.print();
        EXPECT_EQ(Text(1, 1, static_cast<int>(c.shown.size())), c.shown);
    }
}

TEST_F(ConsoleTest, GotoxyOutsideTheWindowIsIgnored) {
    window(23, 16, 56, 35);
    // A valid move first, giving the refused calls below a position they must leave unchanged.
    gotoxy(5, 3);
    gotoxy(35, 1);  // one column too far
    gotoxy(1, 21);  // one row too far
    gotoxy(0, 1);
    EXPECT_EQ(Cursor(), std::make_pair(5, 3));
    // The window is 34 columns by 20 rows (56 - 23 + 1 and 35 - 16 + 1), so this is its last valid
    // cell.
    gotoxy(34, 20);
    EXPECT_EQ(Cursor(), std::make_pair(34, 20));
}

TEST_F(ConsoleTest, ClrscrBlanksOnlyTheWindowInTheCurrentAttribute) {
    // Colours the whole screen first, so that cells just outside the window, such as columns 22
    // and 57, show whether the second clrscr spilled over.
    textattr(0x4E);
    clrscr();
    window(23, 16, 56, 35);
    textattr(15);
    clrscr();
    EXPECT_EQ(Attr(23, 16), 15);
    EXPECT_EQ(Attr(56, 35), 15);
    EXPECT_EQ(Attr(22, 16), 0x4E);
    EXPECT_EQ(Attr(57, 35), 0x4E);
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
}

TEST_F(ConsoleTest, TextmodeResetsWindowAttributeAndRows) {
    window(20, 48, 60, 48);
    textattr(0x1E);
    textmode(C80);
    text_info ti;
    gettextinfo(&ti);
    EXPECT_EQ(ti.winleft, 1);
    EXPECT_EQ(ti.wintop, 1);
    EXPECT_EQ(ti.winright, 80);
    EXPECT_EQ(ti.winbottom, 25);
    EXPECT_EQ(ti.attribute, kStartupAttribute);
    EXPECT_EQ(ScreenRows(), 25);
    // Only the foreground bits change, so a result of exactly 12 also shows that the background of
    // 0x1E did not survive textmode.
    textcolor(12);
    gettextinfo(&ti);
    EXPECT_EQ(ti.attribute, 12);  // the background stays
}

TEST_F(ConsoleTest, DirectWritesLeaveCursorAndAttributeAlone) {
    gotoxy(10, 10);
    textcolor(4);
    ruutu[0] = 'Q';
    ruutu[1] = 0x71;
    ScreenWritten(0, 2);
    EXPECT_EQ(Cursor(), std::make_pair(10, 10));
    text_info ti;
    gettextinfo(&ti);
    EXPECT_EQ(ti.attribute, 4);
    // This goes to (10, 10), where the cursor still is; had the direct write moved it to the first
    // cell, the "Q" would be overwritten.
    cprintf("x");
    EXPECT_EQ(Text(1, 1, 1), "Q");
}

}  // namespace
}  // namespace kh
