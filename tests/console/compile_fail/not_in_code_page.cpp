// Must not compile: the euro sign has no code in code page 437.
#include "console/OldConsole.h"

void Show() {
    kh::cprintf("5 €");
}
