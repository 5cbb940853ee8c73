/*
 * Checks the text that reprints the game's last screen on the terminal. The fixture holds a blank
 * screen of character and attribute bytes; a test puts text into it, renders it through a colour
 * scheme and compares the result. Readable markers such as <b> and <f7> replace the escape
 * sequences, so an expected string shows exactly where each style change falls.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "console/ScreenLayout.h"
#include "frontends/terminal/FinalScreen.h"
#include "frontends/terminal/Glyphs.h"

namespace kh::terminal {
namespace {

class FinalScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With a null locale this only asks for the current name. It is copied because the next
        // call may overwrite the returned string.
        saved_ = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
        // Characters lie at even offsets and attributes at odd ones; 0x07 is grey on black.
        for (int i = 0; i < kScreenBytes; i += 2) {
            cells_[static_cast<std::size_t>(i)] = ' ';
            cells_[static_cast<std::size_t>(i) + 1] = 0x07;
        }
        style_.reset = "<0>";
        style_.bold = "<b>";
        style_.reverse = "<r>";
        style_.foreground = [](int n) { return "<f" + std::to_string(n) + ">"; };
        style_.background = [](int n) { return "<g" + std::to_string(n) + ">"; };
    }
    void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }

    // The text is given in code page 437, one byte a cell, and every character gets the same
    // attribute. Nothing stops at the row's end, so longer text would run into the next row.
    void Put(int row, int column, const std::string& cp437, std::uint8_t attribute) {
        for (std::size_t i = 0; i < cp437.size(); ++i) {
            const std::size_t at = static_cast<std::size_t>(row * kRowBytes + column * 2) + 2 * i;
            cells_[at] = static_cast<std::uint8_t>(cp437[i]);
            cells_[at + 1] = attribute;
        }
    }

    std::string Render(const ColorScheme& scheme, int columns = 80) {
        return FinalScreenText(cells_.data(), 25, columns, scheme, GlyphTable(GlyphSet::Unicode),
                               style_);
    }

    std::vector<std::uint8_t> cells_ = std::vector<std::uint8_t>(kScreenBytes);
    StyleStrings style_;
    std::string saved_;
};

// Row 1 is blank but still printed, because row 2 holds text; the rows after it are dropped.
// "Kiitos ä" fills 8 cells, so 72 blanks complete the 80.
TEST_F(FinalScreenTest, RowsUpToTheLastTextInTheirColours) {
    Put(0, 0, "Kiitos \x84", 0x07);
    Put(2, 0, "X", 0x0D);
    const std::string grey = "<0><f248><g16>";
    const std::string expected = grey + "Kiitos \xC3\xA4" + std::string(72, ' ') + "<0>\r\n" +
                                 grey + std::string(80, ' ') + "<0>\r\n" + "<0><f207><g16>X" +
                                 grey + std::string(79, ' ') + "<0>\r\n";
    EXPECT_EQ(Render(ColorScheme::For(256, 65536)), expected);
}

// Attribute 0x0D is bright magenta: bold plus colour 5. The reset before the grey blanks is what
// ends the bold.
TEST_F(FinalScreenTest, EightColoursUseBoldAndAnsiNumbers) {
    Put(0, 0, "Hi", 0x0D);
    const std::string expected = "<0><b><f5><g0>Hi<0><f7><g0>" + std::string(78, ' ') + "<0>\r\n";
    EXPECT_EQ(Render(ColorScheme::For(8, 64)), expected);
}

// The blue blank in row 3 makes it the last row, so four are printed. At 40 columns that row is 5
// grey blanks, the blue one and 34 more; a run of 41 blanks would mean a row went past the width.
TEST_F(FinalScreenTest, AColouredBlankCountsAsTextAndRowsStopAtTheTerminalWidth) {
    Put(3, 5, " ", 0x10);
    const std::string text = Render(ColorScheme::For(256, 65536), 40);
    std::size_t rows = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 1))
        ++rows;
    EXPECT_EQ(rows, 4u);
    EXPECT_NE(text.find("<0><f16><g19> <0><f248><g16>" + std::string(34, ' ') + "<0>\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find(std::string(41, ' ')), std::string::npos);
}

TEST_F(FinalScreenTest, ABlankScreenPrintsNothing) {
    EXPECT_EQ(Render(ColorScheme::For(256, 65536)), "");
}

}  // namespace
}  // namespace kh::terminal
