// What a screen reader is given of the text screen: words and numbers, no pictures.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "console/ScreenLayout.h"
#include "frontends/web/ScreenSpeech.h"

namespace kh::web {
namespace {

// Builds small text screens and checks which words SpokenRows keeps of them. A screen starts as
// spaces in attribute 7, Put overwrites character and attribute pairs, and Spoken splits the
// answer for the first three rows at its newlines. The tests index the result by screen row, so a
// silent row must still give a line of its own. The cursor's row is -1, which matches no row,
// unless a test names one.
class Screen {
  public:
    Screen() {
        for (std::size_t i = 0; i < cells_.size(); i += 2) {
            cells_[i] = ' ';
            cells_[i + 1] = 7;
        }
    }
    // Writes CP437 `text` on row `row` from column `column`, in `attribute`.
    void Put(int row, int column, std::string_view text, std::uint8_t attribute = 15) {
        for (std::size_t k = 0; k < text.size(); ++k) {
            const std::size_t at = static_cast<std::size_t>(row * kRowBytes) +
                                   (static_cast<std::size_t>(column) + k) * kCellBytes;
            cells_[at] = static_cast<std::uint8_t>(text[k]);
            cells_[at + 1] = attribute;
        }
    }
    // Each row's words.
    std::vector<std::string> Spoken(int cursorRow = -1) const {
        std::vector<std::string> rows;
        std::istringstream lines(SpokenRows(cells_.data(), 3, cursorRow));
        for (std::string line; std::getline(lines, line);) rows.push_back(line);
        return rows;
    }

  private:
    std::array<std::uint8_t, kScreenBytes> cells_{};
};

TEST(ScreenSpeech, KeepsWordsAndTheirNumbersAndDropsPicturesAndNoise) {
    struct Case {
        const char* what;
        std::string text;
        std::uint8_t attribute;
        std::string said;
    };
    // Numbers are said only in company: "1." and "120" are kept beside "Pekka", while a 7 alone is
    // not. The attribute decides too: 0x4F has background 4 in its high half, whereas 14 and 15
    // have background 0.
    const Case cases[] = {
        {"a question with its cursor", "Haluatko lukea ohjeet? (n/y)\xDC", 15,
         "Haluatko lukea ohjeet? (n/y)"},
        {"the code page's letters", "P\x84\x84sit listalle", 14, "P\x84\x84sit listalle"},
        {"a figure beside a prompt", "\xB0\xB1\xB2\xDB  Montako ostat? 12\xDC", 15,
         "Montako ostat? 12"},
        {"a score row: the money after the name", "  1.  Pekka        120", 15, "1. Pekka 120"},
        {"a lone number is no word", "   7   ", 15, ""},
        {"the spinner", "Eli arvostelu: \xB3", 15, "Eli arvostelu:"},
        {"text on a coloured background is picture", "Kasettihuma", 0x4F, ""},
        {"single characters of noise", "k % z  q", 15, ""},
    };
    for (const Case& c : cases) {
        Screen s;
        // Starting at column 2 also shows that blanks before the text are dropped; row 0 stays
        // empty and must stay silent.
        s.Put(1, 2, c.text, c.attribute);
        const std::vector<std::string> spoken = s.Spoken();
        EXPECT_EQ(spoken[0], "") << c.what;
        EXPECT_EQ(spoken[1], c.said) << c.what;
    }
}

TEST(ScreenSpeech, WhatIsTypedOnTheCursorsRowOrAfterThePromptIsSaid) {
    Screen s;
    s.Put(1, 0, "==>5\xDC");
    EXPECT_EQ(s.Spoken()[1], "==>5");
    s.Put(2, 0, "(0-6)==>\xDC");
    EXPECT_EQ(s.Spoken()[2], "(0-6)==>");
    // Put changes only the cells it is given, so the closing space is needed to wipe the block
    // that the first text left in column 4. The bare prompt is then silent, though with the 5
    // after it, it was said.
    s.Put(1, 0, "==>\xDC ");
    EXPECT_EQ(s.Spoken()[1], "");
    s.Put(1, 0, " 7\xDC ");
    EXPECT_EQ(s.Spoken()[1], "");
    // The same row as in the check before: naming it as the cursor's is what makes the lone 7
    // count as typed.
    EXPECT_EQ(s.Spoken(1)[1], "7");
}

}  // namespace
}  // namespace kh::web
