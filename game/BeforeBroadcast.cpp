// Before the broadcast: buying empty cassettes, cola for the fans, the fans' mood, small
// losses, and the fans filling cassettes.
#include <cstdint>

#include "common/random.h"
#include "console/OldConsole.h"
#include "game/KysyNumero.h"
#include "game/PriceCurve.h"
#include "game/phases.h"
#include "game/state.h"

namespace kh {
void BeforeBroadcast() {
    std::int32_t hinta = 0;
    std::int32_t apu = 0;

    textcolor(4);
    cprintf("Eletään aikaa _ennen_ lähetystä.\n\r");
    textcolor(15);

    // The buy curve: a base of 10..24 and a sine hump of 0..15 over the phase.
    hinta = static_cast<std::int32_t>((random(15) + 10) + CurveHump(sini[0][0], 15.0f));
    vhinnat[0][vuoro] = static_cast<std::int16_t>(hinta);

    cprintf("Montako kasettia ostat? (%iEc/kpl)\n\r", hinta);
    apu = KysyNumero(0, rahaa / hinta);
    kasseja += apu;
    rahaa -= hinta * apu;

    cprintf("Paljonko rahaa per jarnis panostat kolaan?\n\r");
    // Multiplying first keeps a fan count of 0 from dividing.
    const std::int32_t kolaa = 20 * jarniksia <= rahaa ? 20 : rahaa / jarniksia;
    apu = KysyNumero(0, kolaa);
    rahaa -= jarniksia * apu;

    tyytyv += apu - 15;

    if (tyytyv > 95 && tyytyv < 105) {
        cprintf("Kolan määrään ollaan yleisesti ottaen tyytyväisiä.");
    }
    if (tyytyv >= 105 && tyytyv < 110) {
        cprintf("Kolajakelusi houkuttaa paikalle uuden jarniksen.");
        jarniksia += 1;
    }
    if (tyytyv >= 110 && tyytyv < 125) {
        cprintf("Kuuluisa kolajakelusi houkuttaa paikalle kaksi uutta jarnista!");
        jarniksia += 2;
    }
    if (tyytyv >= 125) {
        cprintf("Maankuulu kolajakelusi houkuttaa paikalle monta uutta jarnista!!!");
        jarniksia += random(3) + 3;
    }
    if (tyytyv > 90 && tyytyv <= 95 && jarniksia > 0) {
        cprintf("Pihin kolapolitiikkasi takia yksi jarnis lähtee!");
        jarniksia -= 1;
    }
    if (tyytyv <= 90) {
        if (jarniksia == 1) {
            cprintf("Liian vähän kolaa! Viimeinenkin jarnis lähtee!");
            jarniksia -= 1;
        } else if (jarniksia == 2) {
            cprintf("Liian vähän kolaa! Viimeisetkin jarnikset lähtevät!");
            jarniksia -= 2;
        } else if (jarniksia >= 3) {
            cprintf("Liian vähän kolaa! Pari jarnista hylkää sinut!");
            jarniksia -= 2;
        }
    }

    // Each loss is drawn only when the money can bear it, so at least 1 cent stays.
    if (rahaa > 1 && random(10) == 0) {
        cprintf("\n\rHukkasit euron marketissa!\n\r");
        rahaa -= 1;
    }
    if (rahaa > 100 && random(80) == 0) {
        cprintf("\n\rHukkasit euro-sibeliuksen kipsalla!\n\r");
        rahaa -= 100;
    }

    kasetteja += jarniksia;
    kasseja -= jarniksia;
    if (kasseja < 0) {
        cprintf("\n\rTyövoimasi röyhtäilee tyhjän panttina!\n\r");
        kasetteja += kasseja;
        kasseja = 0;
    }

    getch();
}

}  // namespace kh
