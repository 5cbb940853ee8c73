// The close of a game, in process: the rating, the name entry, the stone, the score screen
// and the replay prompt, on the headless front-end with the test pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/ProgramExit.h"
#include "common/random.h"
#include "console/OldConsole.h"
#include "console/cp437.h"
#include "game/EndOfGame.h"
#include "game/ExitScreen.h"
#include "game/ResetProgram.h"
#include "game/phases.h"
#include "game/state.h"
#include "picture/Palette.h"
#include "picture/PictureState.h"
#include "scores/ScoreTable.h"
#include "tests/support/Draws.h"
#include "tests/support/InProcess.h"
#include "tests/support/ScreenCells.h"
#include "tests/support/TestPictures.h"

namespace kh::test {
namespace {

// A state whose first draw of random(2) is `verdict`.
std::uint32_t StateForVerdict(int verdict) {
    return StateWhere({{2, verdict, verdict}});
}

class EndOfGameTest : public InProcessTest {
  protected:
    void SetUp() override {
        InProcessTest::SetUp();
        WriteTestPictures(dir_);
        Fresh();
    }
    // The pictures, the screen, the table and the game's end as a game leaves them; no keys
    // yet.
    void Fresh() {
        ResetProgram();
        kuv = std::make_unique<BitMap>("GFX.PZX");
        kuv2 = std::make_unique<BitMap>("GFX2.PZX");
        Paletti("GFX.PZX");
        textmode(C4350);
        _setcursortype(_NOCURSOR);
        window(1, 1, 80, 50);
        textattr(15);
        clrscr();
        std::filesystem::remove("SCORES.DAT");  // a result entered before is saved at once
        LoadScores();                           // no file here: the default table
        vuoro = kEpisodes;
        rahaa = 1000;
        SetRandomState(1);
        Keys("");
    }

    // EndOfGame's answer, or the status it ended with (3 when the keys ran out).
    struct Outcome {
        bool replay = false;
        int status = 0;
    };
    static Outcome Play() {
        Outcome o;
        o.status = Run([&o] { o.replay = EndOfGame(); });
        return o;
    }

    static std::string Row(int row, int from = 0, int to = 80) { return Cells(row, from, to); }
    static std::string Blank() { return std::string(80, ' '); }
};

TEST_F(EndOfGameTest, AGiveUpShowsNoMoneyAndDrawsNoVerdict) {
    rahaa = -1;
    vuoro = 5 + kEarlyEnd + 1;
    EXPECT_EQ(Play().status, headless::kOutOfKeysStatus);  // at the silent key wait
    EXPECT_EQ(Row(0), Padded("(Etkä selvinny peliä loppuun...)Eli arvostelu: Prrrruuuiiitt..."));
    for (int row = 1; row < 50; ++row) EXPECT_EQ(Row(row), Blank()) << row;
    EXPECT_EQ(RandomState(), 1u) << "an aborted game draws no verdict";
}

TEST_F(EndOfGameTest, AnEndedGameWithMoneyShowsTheMoneyButNeverEntersTheList) {
    rahaa = 2000000;
    vuoro = 3 + kEarlyEnd + 1;
    Keys("key x\n");
    EXPECT_EQ(Play().status,
              headless::kOutOfKeysStatus);  // at the replay prompt: no name was asked
    EXPECT_EQ(Row(49), Padded("Uusiopeli!(n/y)???"));
    EXPECT_STREQ(names[0].nimi, " - Ei Yksikään -"_cp);
    EXPECT_EQ(names[0].money, 0);
}

TEST_F(EndOfGameTest, TheMoneyLineThenTheRatingOnTheNextLine) {
    struct Case {
        std::int32_t money;
        int verdict;
        const char* line2;
    };
    // The verdict does not depend on the money.
    const Case cases[] = {
        {0, 1, "Eli arvostelu: Olet puolijumala!"},
        {0, 0, "Eli arvostelu: Olet ii-i-ihan perseestä!"},
        {2147483647, 0, "Eli arvostelu: Olet ii-i-ihan perseestä!"},
        {2147483647, 1, "Eli arvostelu: Olet puolijumala!"},
    };
    for (const Case& c : cases) {
        Fresh();
        rahaa = c.money;
        SetRandomState(StateForVerdict(c.verdict));
        EXPECT_EQ(Play().status, headless::kOutOfKeysStatus);
        EXPECT_EQ(Row(0), Padded("Rahaa sinulle jäi käteen " + std::to_string(c.money) +
                                 " EuroBarimetria."));
        EXPECT_EQ(Row(1), Padded(c.line2)) << c.money << " " << c.verdict;
    }
}

// Forty frames of 42 ms, "-", "/", "│", "\" ten times over, all on the cell after the label.
TEST_F(EndOfGameTest, TheSpinnerTurnsTenTimesIn1680Milliseconds) {
    rahaa = 0;
    Keys("key x\nkey n\n");
    const Outcome o = Play();
    EXPECT_EQ(o.status, 0);
    EXPECT_FALSE(o.replay);
    const std::vector<Pause>& pauses = Seen().Pauses();
    ASSERT_EQ(pauses.size(), 40u);
    const std::uint8_t glyphs[4] = {'-', '/', 179, '\\'};
    for (std::size_t k = 0; k < 40; ++k) {
        EXPECT_EQ(pauses[k].screen.Char(15, 1), glyphs[k % 4]) << k;
        EXPECT_EQ(pauses[k].ms, 42) << k;
    }
    EXPECT_EQ(Now(), 1680u);
}

TEST_F(EndOfGameTest, MoneyEqualToTheTenthIsNotEnough) {
    names[9].money = 500;
    rahaa = 500;
    EXPECT_EQ(Play().status, headless::kOutOfKeysStatus);  // the silent wait, with nothing printed
    for (int row = 2; row < 50; ++row) EXPECT_EQ(Row(row), Blank()) << row;

    Fresh();
    names[9].money = 500;
    rahaa = 501;
    EXPECT_EQ(Play().status, headless::kOutOfKeysStatus);
    EXPECT_EQ(Row(2), Padded("Pääsit TOP-SCORE listalle!"));
    EXPECT_EQ(Row(3), Padded("Anna nimesi:"));
    EXPECT_EQ(Row(4), Padded("==>▄"));
}

// The keys of the name entry, judged one code at a time: what the line shows before Enter,
// and what is stored after it.
TEST_F(EndOfGameTest, TheNameEntryTakesNineteenPrintableCodes) {
    struct Case {
        const char* what;
        std::string keys;
        std::string stored;  // CP437
    };
    const std::string nineteen = "abcdefghijklmnopqrs";
    const Case cases[] = {
        {"plain", "type Ville\n", "Ville"},
        {"Enter at once", "", ""},
        {"backspace at the empty name", "key backspace\nkey backspace\n", ""},
        {"backspace, then a letter", "key backspace\nkey a\n", "a"},
        {"twenty-one letters", "type " + nineteen + "tu\n", nineteen},
        {"backspace makes room for one", "type " + nineteen + "t\nkey backspace\ntype XY\n",
         nineteen.substr(0, 18) + "X"},
        {"edits", "type ab\nkey backspace\nkey backspace\nkey backspace\ntype cd\n", "cd"},
        {"space and 254 in, 31, 255, 0, Esc and Tab out",
         "key a\nkey 31\nkey 255\nkey 0\nkey space\nkey 254\nkey esc\nkey tab\nkey b\n",
         "a \xFE"
         "b"},
        {"a two-code key counts as two", "key 0\nkey 72\n", "H"},
        // Left, Right, Up, Down, Home, End, Delete, F1 as the PC keyboard gives them.
        {"each two-code key types its scan code",
         "key 0\nkey 75\nkey 0\nkey 77\nkey 0\nkey 72\nkey 0\nkey 80\n"
         "key 0\nkey 71\nkey 0\nkey 79\nkey 0\nkey 83\nkey 0\nkey 59\n",
         "KMHPGOS;"},
        {"percent signs", "type 100% %s%i\n", "100% %s%i"},
    };
    for (const Case& c : cases) {
        // Stopped before Enter: the line as typed, the block behind it.
        Fresh();
        Keys(c.keys);
        EXPECT_EQ(Play().status, headless::kOutOfKeysStatus) << c.what;
        std::string line = "==>" + c.stored + "\xDC";
        line.resize(80, ' ');
        EXPECT_EQ(Row(4), line) << c.what;
        EXPECT_EQ(Row(3), Padded("Anna nimesi:")) << c.what;

        // With Enter, the stone's two keys and a no to the replay.
        Fresh();
        Keys(c.keys + "key enter\nkey x\nkey x\nkey n\n");
        const Outcome o = Play();
        EXPECT_EQ(o.status, 0) << c.what;
        EXPECT_STREQ(names[0].nimi, c.stored.c_str()) << c.what;
        EXPECT_EQ(names[0].money, 1000) << c.what;
        EXPECT_STREQ(names[1].nimi, " - Ei Yksikään -"_cp) << c.what;
    }
}

TEST_F(EndOfGameTest, TheNewcomerReadsAboutTheStoneAndThenSeesOne) {
    Keys("type Kivi\nkey enter\n");
    EXPECT_EQ(Play().status, headless::kOutOfKeysStatus);
    const char* text[] = {
        "  Kuten jokaiselle aikaisemmalle TopScorelistan asukille ammoisista",
        "ajoista lähtien, arvotaan sinullekin Kivi. Kun olet valmis näkemään",
        "Kivesi, paina nappia. Muista kuitenkin, että vastuu on yksin sinun. Vaikka",
        "Kiven näkeminen monille on ennustanut rikkaita aikoja, on se myös",
        "syössyt perikatoon ja velkakierteeseen joitakin ihmisiä.",
        "  Jos et halua nähdä kiveä, buuttaa kone NYT.",
    };
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Row(row), Padded(text[row])) << row;
        EXPECT_EQ(Attr(0, row), 15) << row;
    }
    for (int row = 6; row < 50; ++row) EXPECT_EQ(Row(row), Blank()) << row;
}

// The stone is the draw after the verdict's: every one of the eight can come, drawn as its
// 40 x 40 cells at (20, 5), the rest of the screen cleared.
TEST_F(EndOfGameTest, EachOfTheEightStonesCanBeDrawn) {
    for (int s = 0; s < 8; ++s) {
        std::uint32_t state = 1;
        for (;; state += 7919) {
            Draws d{state};
            d.Next(2);
            if (d.Next(8) == s) break;
        }
        Fresh();
        SetRandomState(state);
        Keys("type Kivi\nkey enter\nkey x\n");
        EXPECT_EQ(Play().status, headless::kOutOfKeysStatus);
        int wrong = 0;
        for (int row = 0; row < 50; ++row) {
            for (int col = 0; col < 80; ++col) {
                const bool stone = col >= 20 && col < 60 && row >= 5 && row < 45;
                const std::uint8_t ch = Char(col, row);
                const std::uint8_t at = Attr(col, row);
                if (stone ? (ch != kPixelChar || at != PixelAttr(Gfx2Pixel(40 * s, 0))) : ch != ' ')
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "stone " << s;
    }
}

TEST_F(EndOfGameTest, TheNewNameStandsOnTheScoreScreenAsTyped) {
    names[0].money = 5000;
    Keys("type 100% %s%i\nkey enter\nkey x\nkey x\n");
    EXPECT_EQ(Play().status, headless::kOutOfKeysStatus);  // at the replay prompt
    // Two rows up from the box's usual rows 15, 17, ...: second entry on row 15.
    std::string second = "   2.  100% %s%i ";
    second.resize(26, ' ');
    second += "1000";
    second.resize(34, ' ');
    EXPECT_EQ(Row(15, 22, 56), second);
    EXPECT_EQ(Row(49), Padded("Uusiopeli!(n/y)???"));
}

TEST_F(EndOfGameTest, OnlyALowerCaseYAtTheReplayPromptPlaysAgain) {
    struct Case {
        const char* key;
        bool replay;
    };
    for (const Case& c :
         {Case{"y", true}, Case{"Y", false}, Case{"n", false}, Case{"enter", false}}) {
        Fresh();
        rahaa = 0;
        Keys(std::string("key x\nkey ") + c.key + "\n");
        const Outcome o = Play();
        EXPECT_EQ(o.status, 0) << c.key;
        EXPECT_EQ(o.replay, c.replay) << c.key;
    }
}

// Two qualifying games: nothing reaches the file between them, both are in it after the exit.
// Each result is saved as its name is entered, and the exit writes the same table again.
TEST_F(EndOfGameTest, TwoResultsOfOneRunAreSavedAtTheirEntryAndAtTheExit) {
    rahaa = 700;
    Keys("type Eka\nkey enter\nkey x\nkey x\nkey y\ntype Toka\nkey enter\nkey x\nkey x\nkey n\n");
    Outcome o = Play();
    EXPECT_TRUE(o.replay);
    const std::string afterFirst = dir_.Read("SCORES.DAT");
    rahaa = 900;
    o = Play();
    EXPECT_FALSE(o.replay);
    const std::string afterSecond = dir_.Read("SCORES.DAT");
    ExitScreen();

    // A new name is written over the first record's field, and the bytes after its terminator
    // are what that field held: the default name, then "Eka" over it.
    std::string dflt(" - Ei Yksikään -"_cp);
    dflt.resize(20, '\0');
    std::string eka = dflt;
    eka.replace(0, 4, std::string("Eka\0", 4));
    std::string toka = eka;
    toka.replace(0, 5, std::string("Toka\0", 5));
    auto money = [](std::uint32_t m) {
        std::string r;
        for (int b = 0; b < 4; ++b) r += static_cast<char>((m >> (8 * b)) & 0xFF);
        return r;
    };
    std::string first = eka + money(700);
    for (int k = 1; k < 10; ++k) first += dflt + money(0);
    EXPECT_EQ(afterFirst, first);
    std::string want = toka + money(900) + eka + money(700);
    for (int k = 2; k < 10; ++k) want += dflt + money(0);
    EXPECT_EQ(afterSecond, want);
    EXPECT_EQ(dir_.Read("SCORES.DAT"), want);
}

}  // namespace
}  // namespace kh::test
