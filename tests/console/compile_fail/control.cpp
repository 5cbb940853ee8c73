// The same shapes as the failing cases, correct: this one must compile, so the failures
// stand for the faults they show and not for a broken set-up.
#include "console/OldConsole.h"
#include "console/cp437.h"

const char* Price() {
    using kh::operator""_cp;
    return "5 ä"_cp;
}

void Show() {
    kh::cprintf("5 ä");
    kh::cprintf("%s", "x");
    kh::cprintf("%i kpl", 5);
}
