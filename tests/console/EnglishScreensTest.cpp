// Whole runs of the screens the golden model does not draw: the intro's lines in their
// one-row windows in every language, and in English the recording's ready screen and a score
// save that fails.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/Format.h"
#include "console/Language.h"
#include "console/cp437.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScreenCells.h"
#include "tests/support/TestPictures.h"

namespace kh::test {
namespace {

constexpr int kOutOfKeys = 3;
const std::vector<std::string> kEnglish = {"--lang", "en"};

// Both offers declined and the score screen's key; with seed 42 the title animation then
// runs its full 5 seconds.
const std::string kStart = "seed 42\nkey n\nkey n\nkey x\n";

std::string Trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Each line stands alone on row 48 for its 20 frames of 100 ms, inside its window: the
// first six in columns 20..60, the last three in 15..65. A line too wide for its window
// would wrap and scroll its own start away. Every language of the build, its lines as its
// catalogue has them.
TEST(LanguageScreens, IntroLinesStayInTheirWindows) {
    struct Line {
        std::array<std::string_view, detail::kLanguageCount> texts;
        int left, right;  // the window, 0-based and inclusive
    };
    const Line lines[] = {
        {Format<>("\n\r   Peli pimeästä tulevaisuudesta...    ").texts, 19, 59},
        {Format<>("\n\r...Jarnikset ovat levinneet yli maan...").texts, 19, 59},
        {Format<>("\n\r...Draftaus on kielletty Donaldsissa...").texts, 19, 59},
        {Format<>("\n\r        ...Ja mikä pahinta:            ").texts, 19, 59},
        {Format<>("\n\r  Vain yksi ammatti on yhä laillinen:  ").texts, 19, 59},
        {Format<>("\n\r         VIDEOIDEN POSTIMYYNTI         ").texts, 19, 59},
        {Format<>("\n\rRrripattua grafiikkaa ja huonoa koodia tarjoilee:").texts, 14, 64},
        {Format<>("\n\r                 Kasettihuma 2.0!                ").texts, 14, 64},
        {Format<>("\n\r                Odottelen nappija.               ").texts, 14, 64},
    };
    for (std::size_t lang = 0; lang < Languages().size(); ++lang) {
        const std::vector<std::string> args = {"--lang", std::string(Languages()[lang])};
        for (int k = 0; k < 9; ++k) {
            const Line& l = lines[k];
            ScratchDir dir;
            WriteTestPictures(dir);
            // Halfway through the line's frames (the last line waits for a key).
            const int at = 5000 + 2000 * k + 1000;
            const RunResult r =
                RunProgram(dir, kStart + "wait " + std::to_string(at) + "\nstop\n", args);
            ASSERT_EQ(r.status, kOutOfKeys) << r.err;
            const std::string want = cp437::FromUtf8(Trimmed(std::string(l.texts[lang].substr(2))));
            const std::string window = Cells(r, 47, l.left, l.right + 1);
            EXPECT_EQ(Trimmed(window), want) << args[1] << " line " << k;
            EXPECT_EQ(window.back(), ' ')
                << args[1] << " line " << k << " reaches the window's edge";
        }
    }
}

// Purchase, cola and the key after production, each an Enter: the recording then waits at
// its ready question.
TEST(EnglishScreens, TheRecordingsReadyScreen) {
    ScratchDir dir;
    WriteTestPictures(dir);
    std::string keys = kStart + "wait 300\nkey x\n";
    for (int k = 0; k < 3; ++k) keys += "wait 2000\nkey enter\n";
    const RunResult r = RunProgram(dir, keys, kEnglish);
    ASSERT_EQ(r.status, kOutOfKeys) << r.err;
    EXPECT_EQ(Cells(r, 0), Padded("The quality of the recording decides the quality of the tapes"));
    EXPECT_EQ(Cells(r, 1),
              Padded("and their selling price! So time the start and the end with care!"));
    // A player who skipped the instructions learns here which key records.
    EXPECT_EQ(Cells(r, 2), Padded("Ready? Press Space now, then at Start and again at End."));
    // The marks stand in columns 10 and 70, the labels on the row below from 7 and 67.
    EXPECT_EQ(r.Char(9, 4), 179);
    EXPECT_EQ(r.Char(69, 4), 179);
    EXPECT_EQ(Cells(r, 5, 0, 20), Padded("       Start", 20));
    EXPECT_EQ(Cells(r, 5, 60, 80), Padded("       End", 20));
}

// The goodbye screen, with a directory where the score file should be: the message comes
// below the thanks. The credits line up under the first one, 12 columns in.
TEST(EnglishScreens, GoodbyeCreditsAndAFailedSave) {
    ScratchDir dir;
    WriteTestPictures(dir);
    std::filesystem::create_directory(dir.File("SCORES.DAT"));
    std::string keys = kStart + "wait 300\nkey x\n";
    for (int k = 0; k < 12; ++k) keys += "wait 2000\nkey enter\n";
    const RunResult r = RunProgram(dir, keys + "wait 2000\nkey n\n", kEnglish);
    ASSERT_EQ(r.status, 0) << r.err;
    const char* rows[] = {
        "Thanks a lot for playing Kasettihuma 2.0!",
        "Coffee and buns are served in the kitchen...",
        "The game was made by:",
        "This build: programming: the programmers of the new version",
        "",
        "            text screen and keyboard: the same programmers",
        "",
        "            graphics and landscapes: the picture drawers",
        "",
        "            palette and colours: the shade seekers",
        "",
        "            score list and files: the archivists",
        "",
        "            testing: the testers, thousands of games in their heads",
        "",
        "            rules and texts: the first makers of the game",
        "",
        "            coffee and buns: the kitchen",
        "",
        "Thanks to everyone who waited patiently for tapes in the post!",
        "Couldn't update the top scores!",
    };
    for (int row = 0; row < 21; ++row) EXPECT_EQ(Cells(r, row), Padded(rows[row])) << row;
    EXPECT_EQ(r.Attr(0, 3), 15);   // the label in white
    EXPECT_EQ(r.Attr(12, 3), 13);  // the credits in light magenta
}

}  // namespace
}  // namespace kh::test
