/*
 * Prints the shared game state as a panel; vuoro counts from 0, so the first episode shows as
 * 1/22.
 */
#include "game/Tiedot.h"

#include "console/OldConsole.h"
#include "game/state.h"

namespace kh {

void Tiedot() {
    cprintf("\n\rOn menossa jakso nro.%i/22 ", vuoro + 1);
    cprintf("\n\rSinulla on:\n\r├─> Jarniksia: %i \n\r", jarniksia);
    cprintf("├─> Jarnisten tyytyväisyys: %i \n\r", tyytyv);
    cprintf("├─> Tyhjiä kasetteja: %i \n\r", kasseja);
    cprintf("├─> Täysiä kasetteja: %i \n\r", kasetteja);
    cprintf("└─> Rahaa: %i eurosenttiä \n\r\n\r", rahaa);
}

}  // namespace kh
