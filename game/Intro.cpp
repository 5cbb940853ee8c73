/*
 * Shows the title picture tile by tile, then story lines over a moving landscape. Neither function
 * reads the key it tests for, so one pressed during the tiles also ends the closing loop of
 * ScrollIntro as soon as the story is told. Main discards it with Napit and restores the full
 * window, which ScrollIntro leaves narrowed.
 */
#include "game/Intro.h"

#include <cstdint>

#include "console/OldConsole.h"
#include "picture/PictureState.h"
#include "picture/Scroller.h"

namespace kh {
namespace {

constexpr int kTile = 30;
constexpr std::int16_t kTileColumn = 25;
constexpr std::int16_t kTileRow = 10;
constexpr int kFramesPerLine = 20;

void DrawTile(int k, int r) {
    kuv->Ruudulle(static_cast<std::int16_t>(kTile * k), static_cast<std::int16_t>(kTile * r),
                  kTileColumn, kTileRow, kTile, kTile);
}

void PanFrames() {
    for (int i = 0; i < kFramesPerLine; ++i) Pan();
}

}  // namespace

void TitleAnimation() {
    DrawTile(9, 1);
    delay(500);
    // The lambda lets a key leave both loops at once and still reach the final delay; undisturbed,
    // the 20 tiles take 4 seconds.
    [&] {
        for (int r = 0; r < 2; ++r) {
            for (int k = 0; k < 10; ++k) {
                if (kbhit()) return;
                DrawTile(k, r);
                delay(200);
            }
        }
    }();
    delay(500);
}

void ScrollIntro() {
    textcolor(15);
    clrscr();
    // The window is a single row, so the line break that opens each text scrolls the previous one
    // away.
    window(20, 48, 60, 48);
    cprintf("\n\r   Peli pimeästä tulevaisuudesta...    ");
    PanFrames();
    cprintf("\n\r...Jarnikset ovat levinneet yli maan...");
    PanFrames();
    cprintf("\n\r...Draftaus on kielletty Donaldsissa...");
    PanFrames();
    cprintf("\n\r        ...Ja mikä pahinta:            ");
    PanFrames();
    cprintf("\n\r  Vain yksi ammatti on yhä laillinen:  ");
    PanFrames();
    cprintf("\n\r         VIDEOIDEN POSTIMYYNTI         ");
    PanFrames();

    window(15, 48, 65, 48);
    cprintf("\n\rRrripattua grafiikkaa ja huonoa koodia tarjoilee:");
    PanFrames();
    cprintf("\n\r                 Kasettihuma 2.0!                ");
    PanFrames();

    cprintf("\n\r                Odottelen nappija.               ");
    while (!kbhit()) {
        PanUnseen();
        Pan();
        // Wena stops falling once it is no longer positive: an even start settles at 0, an odd one
        // at -1.
        if (Wena > 0) Wena = static_cast<std::int16_t>(Wena - 2);
    }
}

}  // namespace kh
