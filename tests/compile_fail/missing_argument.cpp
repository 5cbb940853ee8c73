// Must not compile: "%i" without a number to print.
#include "console/TextConsole.h"

void Show() {
    kh::cprintf("%i kpl");
}
