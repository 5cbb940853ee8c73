/*
 * Draws the farewell in 80 x 25 text, then saves the score list and releases both pictures. It
 * undoes what Main set up for play, namely the 50-line mode, the hidden cursor and the loaded
 * pictures. Main calls it once PlayGames has returned, when no more drawing is due.
 */
#include "game/ExitScreen.h"

#include "console/OldConsole.h"
#include "picture/PictureState.h"
#include "scores/ScoreTable.h"

namespace kh {
namespace {

// The label and the first credit share a line; the rest line up under the first (12 columns).
void Credits() {
    textcolor(15);
    cprintf("Nykyversio: ");
    textcolor(13);
    cprintf("ohjelmointi: uuden version ohjelmoijat\n\r\n\r");
    cprintf("            tekstinäyttö ja näppäimistö: samat ohjelmoijat\n\r\n\r");
    cprintf("            grafiikka ja maisemat: kuvien piirtäjät\n\r\n\r");
    cprintf("            paletti ja värit: sävyjen etsijät\n\r\n\r");
    cprintf("            pistelista ja tiedostot: arkistoijat\n\r\n\r");
    cprintf("            testaus: testaajat, tuhannet pelit päässään\n\r\n\r");
    cprintf("            säännöt ja tekstit: pelin ensimmäiset tekijät\n\r\n\r");
    cprintf("            kahvit ja pullat: kyökin puoli\n\r\n\r");
    textcolor(7);
    cprintf("Kiitos kaikille, jotka jaksoivat odottaa kasetteja postissa!\n\r");
}

}  // namespace

// The text fills 20 of the 25 rows, two for each credit, so three more credits would scroll the
// first line away.
void ExitScreen() {
    textmode(C80);
    textcolor(7);
    clrscr();
    cprintf("Kiitoksija vaan kovasti kun pelasit Kasettihuma 2.0:aa!\n\r");
    cprintf("Kaffetta ja pullaa tarjoillaan kyökin puolella...\n\r");
    cprintf("Pelin tekivät:\n\r");
    Credits();
    textcolor(7);
    _setcursortype(_NORMALCURSOR);
    SaveScores();
    // KysyNumero, Kappura and the intro draw through these pointers, so none of them may run after
    // this.
    kuv.reset();
    kuv2.reset();
}

}  // namespace kh
