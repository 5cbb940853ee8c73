// Must not compile: a bool is no number to print, though it would convert to one.
#include "console/OldConsole.h"

void Show() {
    kh::cprintf("%i", true);
}
