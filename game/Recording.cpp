// The recording: a reflex game timing the start and the end of the broadcast, whose result
// is the price bonus of this episode's cassettes.
#include <cstdint>

#include "common/random.h"
#include "console/OldConsole.h"
#include "game/phases.h"
#include "game/state.h"
#include "picture/PictureState.h"

namespace kh {
namespace {
constexpr std::int16_t kStartMark = 10;
constexpr std::int16_t kEndMark = 70;
}  // namespace

void Recording() {
    // `true_`: the keys taken so far (0 none, 1 recording, 2 done). The old name was `true`,
    // which C++ reserves.
    std::int16_t true_ = 0;
    std::int16_t animat = 0;
    std::int16_t m = 0;
    text_info ti;

    clrscr();
    cprintf("Tuotteen myyntihintaan ja laatuun tulee vaikuttamaan\n\r");
    cprintf("nauhoituksen laatu! Siksi alku ja loppu tulee ajoittaa tarkoin!\n\r");
    cprintf("Oletko valmis?\n\r");
    gotoxy(kStartMark, 5);
    cprintf("│");
    gotoxy(kEndMark, 5);
    cprintf("│");
    gotoxy(7, 6);
    cprintf(" Alku");
    gotoxy(67, 6);
    cprintf(" Loppu");
    getch();

    textcolor(4);
    true_ = 0;
    gotoxy(1, 4);
    animat = 0;
    m = 1;
    while (m < 80) {
        // One key a tick at most; keys after the end mark are used up and ignored.
        if (kbhit()) {
            getch();
            if (true_ == 0) {
                true_ = 1;
                textcolor(15);
                plussa += 10 - 6 * abs(static_cast<std::int16_t>(kStartMark - m));
            } else if (true_ == 1) {
                true_ = 2;
                textcolor(15);
                plussa += 10 - 6 * abs(static_cast<std::int16_t>(kEndMark - m));
            }
        }
        if (true_ == 1) {
            if (++animat > 3) animat = 0;
        }
        kuv->Ruudulle(static_cast<std::int16_t>(160 + 30 * (animat % 2)),
                      static_cast<std::int16_t>(110 + 20 * (animat / 2)), 25, 30, 30, 20);
        // White only in the tick that took a key: it marks the press on the track.
        gettextinfo(&ti);
        if (true_ != 1 && ti.attribute != 15) {
            cprintf("░");
        } else {
            cprintf("█");
        }
        textcolor(4);
        delay(20);
        ++m;
    }

    textcolor(15);
    clrscr();
    cprintf("\n\r\n\r\n\rSyntyneiden kasettien laatu:\n\r");
    if (true_ == 0) {
        cprintf(
            "Tyhjillä kirjoitussuojatuilla VHS-kaseteilla ei\n\rliene _ihan_ sikana "
            "kysyntää...\n\r");
        plussa = -100;
    } else if (true_ == 1) {
        cprintf("BeeViiden perään tullut Maa 2 kyllä laskee\n\rhintaa...\n\r");
        plussa -= 20;
    } else if (plussa < -10) {
        cprintf("Niin täyttä paskaa, että yksi jarnis suorittaa\n\rharakirin!\n\r");
        jarniksia -= 1;
    } else if (plussa > 3) {
        cprintf(
            "Laatunauhoitus! Nämä myyvät noin hintaan %+i/kpl!\n\r(normaalihintaan "
            "nähden)\n\r",
            plussa);
    } else if (plussa < -1) {
        cprintf(
            "Paskasekundaa! Nämä myyvät noin hintaan %+i/kpl!\n\r(normaalihintaan "
            "nähden)\n\r",
            plussa);
    } else {
        cprintf(
            "Aika normaalilaatua... Nämä myyvät noin hintaan %+i/kpl!\n\r(normaalihintaan "
            "nähden)\n\r",
            plussa);
    }
}

}  // namespace kh
