#include "game/Main.h"

#include "common/random.h"
#include "console/TextConsole.h"
#include "game/GameLoop.h"

namespace kh {

int Main() {
    randomize();
    textmode(C4350);
    _setcursortype(_NOCURSOR);
    window(1, 1, 80, 50);
    PlayGames();
    return 0;
}

}  // namespace kh
