/*
 * Closes a game: money left, a mock rating, a name and a table entry if the result qualifies, then
 * the replay question. EndOfGame reads the final vuoro and rahaa, so it has to run before NewGame
 * resets them. Its return value is what keeps PlayGames looping.
 */
#include "game/EndOfGame.h"

#include <cstdint>

#include "common/random.h"
#include "console/OldConsole.h"
#include "game/GameLoop.h"
#include "game/phases.h"
#include "game/state.h"
#include "scores/ScoreScreen.h"
#include "scores/ScoreTable.h"

namespace kh {
namespace {

constexpr int kSpinnerTurns = 10;
constexpr int kSpinnerFrameMs = 42;
constexpr int kNameMax = 19;
constexpr unsigned char kEnter = 13;
constexpr unsigned char kBackspace = 8;

// The mock rating's spinner: each glyph is stepped back onto, so the next one replaces it.
void Spinner() {
    for (int turn = 0; turn < kSpinnerTurns; ++turn) {
        cprintf("-%c", 8);
        delay(kSpinnerFrameMs);
        cprintf("/%c", 8);
        delay(kSpinnerFrameMs);
        cprintf("│%c", 8);
        delay(kSpinnerFrameMs);
        cprintf("\\%c", 8);
        delay(kSpinnerFrameMs);
    }
}

}  // namespace

std::array<char, 20> AskName() {
    std::array<char, 20> apu{};
    cprintf("Pääsit TOP-SCORE listalle!\n\rAnna nimesi:\n\r==>▄");
    std::int16_t kohta = 0;
    unsigned char c = 0;
    do {
        c = static_cast<unsigned char>(getch());
        cprintf("%c", 8);
        // Backspace on an empty name falls through to the last branch, as Enter does, and only the
        // marker is redrawn.
        if (c == kBackspace && kohta > 0) {
            --kohta;
            // The cursor already stands on the marker, so one more step back reaches the deleted
            // character; the marker replaces it, the blank wipes the old marker, and the last step
            // puts the cursor right behind the new one.
            cprintf("%c▄ %c", 8, 8);
        } else if (c >= 32 && c <= 254 && kohta < kNameMax) {
            apu[static_cast<std::size_t>(kohta++)] = static_cast<char>(c);
            cprintf("%c▄", c);
        } else {
            cprintf("▄");
        }
    } while (c != kEnter);
    // Backspace leaves old characters in the array, so the end must be set here: "abc", Backspace,
    // Enter gives kohta 2, and the zero overwrites the "c". As kohta stops at 19, the index stays
    // inside the 20 places.
    apu[static_cast<std::size_t>(kohta)] = '\0';
    return apu;
}

bool EndOfGame() {
    const bool aborted = vuoro > 40;
    textcolor(15);
    clrscr();
    // Giving up in AfterBroadcast sets rahaa to -1, which skips this line.
    if (rahaa >= 0) cprintf("Rahaa sinulle jäi käteen %i EuroBarimetria.\n\r", rahaa);
    if (aborted) cprintf("(Etkä selvinny peliä loppuun...)");
    cprintf("Eli arvostelu: ");
    Spinner();
    if (aborted) {
        cprintf("Prrrruuuiiitt...\n\r");
    } else if (random(2) == 1) {
        cprintf("Olet puolijumala!\n\r");
    } else {
        cprintf("Olet ii-i-ihan perseestä!\n\r");
    }

    if (Qualifies(rahaa, aborted)) {
        const std::array<char, 20> nimi = AskName();
        InsertScore(nimi.data(), rahaa);
        // At once: a crash or a killed window before the exit must not cost the result.
        SaveEnteredScore();
        ArvoKivi();
    } else {
        // Without a name entry, this wait gives the player time to read the rating before
        // TopScore.
        getch();
    }

    SetGameInProgress(false);
    TopScore();
    textcolor(15);
    cprintf("\n\r\n\rUusiopeli!(n/y)???");
    return getch() == 'y';
}

}  // namespace kh
