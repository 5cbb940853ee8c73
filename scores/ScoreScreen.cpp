/*
 * Paints the score list and the stone draw. Text goes through the console's current window while
 * pictures are copied by absolute screen cell, so both picture sheets must be loaded first. The
 * list is built in layers, each covering the middle of the last; the stone screen sets no window
 * and clears whichever is current.
 */
#include "scores/ScoreScreen.h"

#include <cstring>

#include "common/random.h"
#include "console/OldConsole.h"
#include "picture/PictureState.h"
#include "scores/ScoreTable.h"

namespace kh {
namespace {

constexpr int kNoiseColumns = 38;
constexpr int kNoiseCells = kNoiseColumns * 24;

// Codes the console would act on instead of showing.
bool Unprintable(unsigned char c) {
    return c == 0 || c == 10 || c == 13 || c == 8 || c == 9 || c == 7;
}

void NoiseBand() {
    for (std::int16_t i = 0; i < kNoiseCells; ++i) {
        textattr(random(128));
        unsigned char c = 0;
        do {
            c = static_cast<unsigned char>(random(256));
        } while (Unprintable(c));
        // Each cell is placed explicitly because the window is 39 columns wide and a noise row
        // stops at 38: i = 38 goes to column 1 of row 2.
        gotoxy(i % kNoiseColumns + 1, i / kNoiseColumns + 1);
        cprintf("%c", c);
    }
}

}  // namespace

void TopScore() {
    window(21, 14, 59, 49);
    kuv->Ruudulle(240, 110, 0, 0, 80, 49);
    NoiseBand();

    // Leaves a frame two cells thick, as the noise covers screen columns 21 to 58 and rows 14 to
    // 37.
    window(23, 16, 56, 35);
    textattr(15);
    clrscr();
    for (std::int16_t i = 0; i < 10; ++i) {
        const int row = 2 * i + 1;
        cprintf("  %2i. ", i + 1);
        // A name read from a file may fill all 20 bytes; show those and nothing beyond.
        char nimi[sizeof(names[i].nimi) + 1] = {};
        std::memcpy(nimi, names[i].nimi, sizeof(names[i].nimi));
        // The file keeps the default name's bytes; the screen says it in the player's language.
        if (std::strcmp(nimi, kDefaultName) == 0)
            cprintf("  - Ei Yksikään - ");
        else
            cprintf(" %s ", static_cast<const char*>(nimi));
        // A name starts in column 8, so 19 characters end just before the money.
        gotoxy(27, row);
        cprintf("%li", names[i].money);
        // The tenth entry is on row 19 of 20, where two more line feeds would scroll the list.
        if (i != 9) cprintf("\n\r\n\r");
    }

    window(1, 1, 80, 50);
    gotoxy(1, 50);
}

void ArvoKivi() {
    textattr(15);
    clrscr();
    cprintf("  Kuten jokaiselle aikaisemmalle TopScorelistan asukille ammoisista\n\r");
    cprintf("ajoista lähtien, arvotaan sinullekin Kivi. Kun olet valmis näkemään\n\r");
    cprintf("Kivesi, paina nappia. Muista kuitenkin, että vastuu on yksin sinun. Vaikka\n\r");
    cprintf("Kiven näkeminen monille on ennustanut rikkaita aikoja, on se myös\n\r");
    cprintf("syössyt perikatoon ja velkakierteeseen joitakin ihmisiä.\n\r");
    cprintf("  Jos et halua nähdä kiveä, buuttaa kone NYT.");
    getch();
    clrscr();
    const int s = random(8);
    // The stones lie side by side, 40 columns each: s = 7 reads columns 280 to 319.
    kuv2->Ruudulle(static_cast<std::int16_t>(40 * s), 0, 20, 5, 40, 40);
    getch();
    clrscr();
}

}  // namespace kh
