/*
 * Plays games back to back: NewGame, episodes until vuoro reaches kEpisodes, then EndOfGame, whose
 * answer decides on another round. The phases pass their results through the shared game state.
 * AfterBroadcast ends a game early by raising vuoro, so the loop needs no separate flag.
 */
#include "game/GameLoop.h"

#include "common/random.h"
#include "console/OldConsole.h"
#include "game/Tiedot.h"
#include "game/phases.h"
#include "game/state.h"

namespace kh {
namespace {

bool underWay = false;

}  // namespace

bool GameInProgress() {
    return underWay;
}

void SetGameInProgress(bool playing) {
    underWay = playing;
}

void NewGame() {
    underWay = true;
    textattr(15);
    clrscr();
    jarniksia = 3;
    kasseja = 10;
    kasetteja = 0;
    rahaa = 100;
    tyytyv = 100;
    // The order of these four draws fixes every price of the game.
    sini[0][0] = static_cast<std::uint8_t>(random(256));
    sini[1][0] = static_cast<std::uint8_t>(random(256));
    sini[0][1] = static_cast<std::uint8_t>(random(45) + 5);
    sini[1][1] = static_cast<std::uint8_t>(random(45) + 5);
    vuoro = 0;
}

void PlayEpisode() {
    // The phase wraps at 256, which keeps it in CurveHump's range: 250 plus a step of 20 becomes
    // 14.
    sini[0][0] = static_cast<std::uint8_t>(sini[0][0] + sini[0][1]);
    sini[1][0] = static_cast<std::uint8_t>(sini[1][0] + sini[1][1]);

    clrscr();
    textcolor(15);
    cprintf("Jakson nimi: ");
    textcolor(14);
    cprintf("%s\n\r", nimet[vuoro]);
    textcolor(11);
    Tiedot();

    BeforeBroadcast();
    // Recording adds to plussa, and AfterBroadcast reads it even when no fans are left to record.
    plussa = 0;
    if (jarniksia > 0) Recording();
    AfterBroadcast();
    ++vuoro;
}

void PlayGames() {
    do {
        NewGame();
        while (vuoro < kEpisodes) PlayEpisode();
    } while (EndOfGame());
}

}  // namespace kh
