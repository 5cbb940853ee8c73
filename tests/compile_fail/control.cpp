// The same shapes as the failing cases, correct: this one must compile, so the failures
// above stand for the faults they show and not for a broken set-up.
#include "console/TextConsole.h"

void Show() {
    kh::cprintf("5 ä");
    kh::cprintf("%s", "x");
}
