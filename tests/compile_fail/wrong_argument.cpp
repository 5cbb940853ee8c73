// Must not compile: "%s" given a number.
#include "console/TextConsole.h"

void Show() {
    kh::cprintf("%s", 5);
}
