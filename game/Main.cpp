#include "game/Main.h"

#include <memory>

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

void OfferTexts() {
    cprintf("\n\rHaluatko peliohjeet? (n/y)\n\r==>");
    if (Yes()) ShowTextFile(LocalisedFileName("KHUMA.DOC").c_str());
    cprintf("\n\rHaluatko taustatarinan? (n/y)\n\r==>");
    if (Yes()) {
        ShowTextFile(LocalisedFileName("TARINA.TXT").c_str());
        getch();
    }
}

}  // namespace

int Main() {
    randomize();
    textmode(C80);
    textcolor(15);
    clrscr();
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
