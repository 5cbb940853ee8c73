// Must not compile: "%s" given a number.
#include "console/OldConsole.h"

void Show() {
    kh::cprintf("%s", 5);
}
