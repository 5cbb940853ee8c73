#include "game/Main.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "common/random.h"
#include "console/Language.h"
#include "console/OldConsole.h"
#include "console/ShowTextFile.h"
#include "game/ExitScreen.h"
#include "game/GameLoop.h"
#include "game/Intro.h"
#include "game/KysyNumero.h"
#include "picture/Palette.h"
#include "picture/PictureState.h"
#include "scores/ScoreScreen.h"
#include "scores/ScoreTable.h"

namespace kh {
namespace {

// Only a lower-case "y" is yes.
bool Yes() {
    return getch() == 'y';
}

// A language without its own text files shows the Finnish ones.
void ShowTextFileInLanguage(const char* finnishName) {
    const std::string own = LocalisedFileName(finnishName);
    std::error_code failed;
    ShowTextFile(std::filesystem::exists(own, failed) ? own.c_str() : finnishName);
}

void OfferTexts() {
    cprintf("\n\rHaluatko peliohjeet? (n/y)\n\r==>");
    if (Yes()) ShowTextFileInLanguage("KHUMA.DOC");
    cprintf("\n\rHaluatko taustatarinan? (n/y)\n\r==>");
    if (Yes()) {
        ShowTextFileInLanguage("TARINA.TXT");
        getch();
    }
}

}  // namespace

void StartScreen() {
    textmode(C80);
    textcolor(15);
    clrscr();
}

int Main() {
    randomize();
    StartScreen();
    // A missing picture ends the program here, before the score list is touched.
    kuv = std::make_unique<BitMap>("GFX.PZX");
    kuv2 = std::make_unique<BitMap>("GFX2.PZX");
    Paletti("GFX.PZX");
    OfferTexts();
    clrscr();
    _setcursortype(_NOCURSOR);
    LoadScores();

    textmode(C4350);
    _setcursortype(_NOCURSOR);
    TopScore();
    getch();
    clrscr();
    TitleAnimation();
    ScrollIntro();
    window(1, 1, 80, 50);
    Napit();

    PlayGames();
    ExitScreen();
    return 0;
}

}  // namespace kh
