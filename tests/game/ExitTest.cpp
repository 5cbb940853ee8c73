// The end of a game that lost its fans, the replay prompt, and the exit screen with the
// score save, played by the real program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/ScoreFiles.h"
#include "tests/support/ScreenCells.h"
#include "tests/support/TestPictures.h"

namespace kh::test {
namespace {

constexpr int kOutOfKeys = 3;

// Start-up with both offers declined, the score screen's key, and a key that skips the intro.
// Then a game that gives every prompt Enter, two seconds apart (so no key falls into the
// recording): no cassettes bought, no cola. Episode 1 loses two of the three fans, episode 2
// the last one, and the game ends there. Episode 1 asks six things (purchase, cola, the key
// after production, the recording's start, sale, chart), episode 2 five (no recording
// without fans), and the end of the game one silent key. With seed 42 neither episode's
// random events strike (no random(80) draw is 0), so no extra key is asked for, and of the
// two market draws (random(10)) neither is 0: the money stays 100.
std::string AbortedGame(int enters) {
    std::string s = "seed 42\nkey n\nkey n\nkey x\nwait 300\nkey x\n";
    for (int k = 0; k < enters; ++k) s += "wait 2000\nkey enter\n";
    return s;
}
constexpr int kKeysToTheReplayPrompt = 12;

TEST(EndOfGame, AGameWithoutFansEndsWithTheNoteAndNoNameEntry) {
    ScratchDir dir;
    WriteTestPictures(dir);
    const RunResult r = RunProgram(dir, AbortedGame(kKeysToTheReplayPrompt - 1));
    ASSERT_EQ(r.status, kOutOfKeys);
    EXPECT_EQ(Cells(r, 0), Padded("Rahaa sinulle jäi käteen 100 EuroBarimetria."));
    EXPECT_EQ(Cells(r, 1),
              Padded("(Etkä selvinny peliä loppuun...)Eli arvostelu: Prrrruuuiiitt..."));
    EXPECT_EQ(r.Attr(0, 1), 15);
    for (int row = 2; row < 50; ++row) EXPECT_EQ(Cells(r, row), std::string(80, ' ')) << row;
}

// The key after the verdict brings the score screen (100 would qualify for the default table,
// but an ended-early game never does); the prompt stands alone on the bottom row, and the
// box has moved up two rows.
TEST(EndOfGame, TheReplayPromptScrollsTheScoreScreenUpTwoRows) {
    ScratchDir dir;
    WriteTestPictures(dir);
    const RunResult r = RunProgram(dir, AbortedGame(kKeysToTheReplayPrompt));
    ASSERT_EQ(r.status, kOutOfKeys);
    EXPECT_EQ(Cells(r, 49), Padded("Uusiopeli!(n/y)???"));
    EXPECT_EQ(r.Attr(0, 49), 15);
    EXPECT_EQ(Cells(r, 48), std::string(80, ' '));
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(Cells(r, 13 + 2 * k, 22, 56), BoxLine(k + 1, Cp(" - Ei Yksikään -"), "0")) << k;
    EXPECT_EQ(Cells(r, 14, 22, 56), std::string(34, ' '));
}

TEST(EndOfGame, OnlyALowerCaseYPlaysAgain) {
    struct Case {
        const char* key;
        int status;
    };
    for (const Case& c : {Case{"y", kOutOfKeys}, Case{"Y", 0}, Case{"n", 0}}) {
        ScratchDir dir;
        WriteTestPictures(dir);
        const RunResult r =
            RunProgram(dir, AbortedGame(kKeysToTheReplayPrompt) + "wait 2000\nkey " + c.key + "\n");
        EXPECT_EQ(r.status, c.status) << c.key;
        if (c.status == kOutOfKeys) {
            // A new game at its first prompt, and nothing saved between games.
            EXPECT_EQ(Cells(r, 0, 0, 40), Padded("Jakson nimi: Midnight on the Firing Line", 40));
            EXPECT_EQ(Cells(r, 2, 0, 26), Cp("On menossa jakso nro.1/22 "));
            EXPECT_FALSE(dir.Exists("SCORES.DAT"));
        } else {
            EXPECT_EQ(r.cells.size(), 25u * 160) << c.key;
            EXPECT_EQ(Cells(r, 0),
                      Padded("Kiitoksija vaan kovasti kun pelasit Kasettihuma 2.0:aa!"));
            EXPECT_EQ(dir.Read("SCORES.DAT"), DefaultScoreFile()) << c.key;
        }
    }
}

RunResult PlayToTheExit(const ScratchDir& dir) {
    return RunProgram(dir, AbortedGame(kKeysToTheReplayPrompt) + "wait 2000\nkey n\n");
}

TEST(Exit, ThanksAndCreditsInTheirColours) {
    ScratchDir dir;
    WriteTestPictures(dir);
    const RunResult r = PlayToTheExit(dir);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.cells.size(), 25u * 160);
    EXPECT_EQ(Cells(r, 0), Padded("Kiitoksija vaan kovasti kun pelasit Kasettihuma 2.0:aa!"));
    EXPECT_EQ(Cells(r, 1), Padded("Kaffetta ja pullaa tarjoillaan kyökin puolella..."));
    EXPECT_EQ(Cells(r, 2), Padded("Pelin tekivät:"));
    for (int row = 0; row < 3; ++row) EXPECT_EQ(r.Attr(0, row), 7) << row;

    // The label in white up to its ": ", then the first credit in light magenta.
    const std::string label = Cells(r, 3, 0, 12);
    EXPECT_EQ(label.substr(10), ": ");
    EXPECT_NE(label[0], ' ');
    for (int col = 0; col < 12; ++col) EXPECT_EQ(r.Attr(col, 3), 15) << col;
    EXPECT_NE(r.Char(12, 3), ' ');
    EXPECT_EQ(r.Attr(12, 3), 13);
    // Seven more credits indented by 12, each credit followed by an empty line.
    for (int k = 1; k < 8; ++k) {
        const int row = 3 + 2 * k;
        EXPECT_EQ(Cells(r, row, 0, 12), std::string(12, ' ')) << row;
        EXPECT_NE(r.Char(12, row), ' ') << row;
        EXPECT_EQ(r.Attr(12, row), 13) << row;
    }
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Cells(r, 4 + 2 * k), std::string(80, ' ')) << k;
    // One line of thanks in light grey, and no message: the save went well.
    EXPECT_NE(r.Char(0, 19), ' ');
    EXPECT_EQ(r.Attr(0, 19), 7);
    for (int row = 20; row < 25; ++row) EXPECT_EQ(Cells(r, row), std::string(80, ' ')) << row;
}

TEST(Exit, TheTableIsWrittenOnceAtTheEndOverTheOldFile) {
    ScratchDir dir;
    WriteTestPictures(dir);
    std::string table;
    for (int k = 0; k < 10; ++k) {
        std::string name = "Pelaaja " + std::to_string(k);
        name.resize(20, static_cast<char>('a' + k));  // bytes after the name survive
        name[9] = '\0';
        const std::uint32_t money = 900u - 100u * static_cast<unsigned>(k);
        table += name;
        for (int b = 0; b < 4; ++b) table += static_cast<char>((money >> (8 * b)) & 0xFF);
    }
    dir.Write("SCORES.DAT", table);
    struct stat before {};
    ASSERT_EQ(stat(dir.File("SCORES.DAT").c_str(), &before), 0);
    const RunResult r = PlayToTheExit(dir);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(dir.Read("SCORES.DAT"), table);
    struct stat after {};
    ASSERT_EQ(stat(dir.File("SCORES.DAT").c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not replaced";
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().front() != '.') ++entries;
    EXPECT_EQ(entries, 3) << "GFX.PZX, GFX2.PZX and SCORES.DAT, no temporary file";
}

// A cut file is read as far as it goes (one record and six bytes of the next) and written
// back as the whole table: the cut record's money and the missing records are zeros.
TEST(Exit, AShortFileIsSavedBackAsTheWholeTable) {
    ScratchDir dir;
    WriteTestPictures(dir);
    std::string first = "Eka";
    first.resize(20, '\0');
    first += std::string("\x39\x30\0\0", 4);  // 12345
    dir.Write("SCORES.DAT", first + "Tokana");
    const RunResult r = PlayToTheExit(dir);
    ASSERT_EQ(r.status, 0);
    const std::string saved = dir.Read("SCORES.DAT");
    ASSERT_EQ(saved.size(), 240u);
    EXPECT_EQ(saved, first + "Tokana" + std::string(210, '\0'));
}

// A directory of that name cannot be written even by root: the message below the thanks.
TEST(Exit, ASaveThatFailsSaysSoAndLeavesWhatWasThere) {
    ScratchDir dir;
    WriteTestPictures(dir);
    std::filesystem::create_directory(dir.File("SCORES.DAT"));
    dir.Write("SCORES.DAT/kept", "old");
    const RunResult r = PlayToTheExit(dir);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(Cells(r, 20), Padded("Ei onnistunu topscorejen päivitys!"));
    EXPECT_EQ(r.Attr(0, 20), 7);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("SCORES.DAT")));
    EXPECT_EQ(dir.Read("SCORES.DAT/kept"), "old");
}

}  // namespace
}  // namespace kh::test
