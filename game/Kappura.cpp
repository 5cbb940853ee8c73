#include "game/Kappura.h"

#include <cstdint>

#include "console/OldConsole.h"
#include "game/state.h"
#include "picture/PictureState.h"

namespace kh {

void Kappura() {
    std::int16_t merkki = 0;
    if (vuoro > 40) {
        vuoro -= kEarlyEnd;
        merkki = kEarlyEnd;
    }
    textattr(15);
    clrscr();
    kuv->Ruudulle(240, 60, 0, 0, 80, 50);

    for (int k = 0; k <= 12; ++k) {
        gotoxy(1, 1 + 4 * k);
        cprintf("%2i ──", 60 - 4 * k);
        for (int n = 0; n < 74; ++n) cprintf("─");
    }

    gotoxy(55, 50);
    textcolor(12);
    cprintf("██ ");
    textcolor(15);
    cprintf("- Tyhjät  ");
    textcolor(9);
    cprintf("██ ");
    textcolor(15);
    cprintf("- Täydet");

    // Row r is filled by a price of at least 61 - r: 60 at the top row, 12 at the bottom one.
    // The history has one column per episode, so no more are drawn even if `vuoro` said so.
    for (std::int32_t j = 0; j <= vuoro && j < kEpisodes; ++j) {
        for (int r = 1; r <= 49; ++r) {
            const int k = 61 - r;
            gotoxy(7 + 3 * j, r);
            if (vhinnat[0][j] >= k) {
                textcolor(12);
                cprintf("█");
            }
            gotoxy(8 + 3 * j, r);
            if (vhinnat[1][j] >= k) {
                textcolor(9);
                cprintf("█");
            }
        }
    }

    getch();
    vuoro += merkki;
}

}  // namespace kh
