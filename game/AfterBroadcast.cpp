// After the broadcast: the sale, two random events, the two early ends and the chart offer.
#include <cstdint>

#include "common/random.h"
#include "console/OldConsole.h"
#include "game/Kappura.h"
#include "game/KysyNumero.h"
#include "game/PriceCurve.h"
#include "game/Tiedot.h"
#include "game/phases.h"
#include "game/state.h"

namespace kh {
namespace {
constexpr int kYes = 'y';  // only the lower-case one
constexpr std::int32_t kLastEpisode = kEpisodes - 1;
}  // namespace

void AfterBroadcast() {
    std::int32_t hinta = 0;
    std::int32_t apu = 0;

    textcolor(9);
    Tiedot();
    textcolor(4);
    cprintf("Eletään aikaa lähetyksen jälkeen.\n\r");
    textcolor(15);

    // The sell curve: a base of 20..39, a sine hump of 0..20 and the recording's bonus.
    hinta = static_cast<std::int32_t>((random(20) + 20) + CurveHump(sini[1][0], 20.0f) +
                                      static_cast<double>(plussa));
    // The history keeps the price without the bonus, from before the clamp.
    vhinnat[1][vuoro] = static_cast<std::int16_t>(hinta - plussa);
    if (hinta < 1) hinta = 1;

    cprintf("Montako kasettia myyt? (%iEc/kpl)\n\r", hinta);
    apu = KysyNumero(0, kasetteja);
    kasetteja -= apu;
    rahaa += hinta * apu;

    if (rahaa > 50 && random(80) == 0) {
        rahaa -= 50;
        cprintf("Euro-alvari tuhraantuu taxilla juhlimiseen!\n\r");
        getch();
    }
    if (rahaa > 150 && random(80) == 0) {
        rahaa = rahaa / 2;
        cprintf("Inhvalaatio syö vähäiset tulosi!\n\r");
        getch();
    }

    bool luovutti = false;
    if (rahaa < 10 && vuoro != kLastEpisode && kasseja == 0 && kasetteja == 0) {
        cprintf("Sulla menee nyt kuule aika perseelleen. Haluutko luovuttaa? (n/y)");
        if (getch() == kYes) {
            rahaa = -1;
            vuoro += kEarlyEnd;
            luovutti = true;
        }
    }

    if (jarniksia == 0 && vuoro != kLastEpisode) {
        cprintf("Se leikki loppui nyt.\n\r");
        cprintf("Ilman Jarniksia ei pusinesta pyöritetä...\n\r");
        // The early-end mark goes on once a game.
        if (!luovutti) vuoro += kEarlyEnd;
    }

    cprintf("Haluatko nähdä käppyrät tyhjien/täysien kasettien hinnoista? (n/y)");
    if (getch() == kYes) Kappura();
}

}  // namespace kh
