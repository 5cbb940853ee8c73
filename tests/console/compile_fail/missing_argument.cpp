// Must not compile: "%i" without a number to print.
#include "console/OldConsole.h"

void Show() {
    kh::cprintf("%i kpl");
}
