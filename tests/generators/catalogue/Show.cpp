// One text of the game, shown with its argument: the broken catalogues beside this file
// each get one thing about its translation wrong.
#include "console/OldConsole.h"

void Show(int price) {
    kh::cprintf("Montako kasettia ostat? (%iEc/kpl)\n\r", price);
}
