// Spins on the key test through the terminal front-end until a key comes, as the intro's last
// loop does, then writes how many tests it made to "polls.txt": the front-end holds such a
// loop to about one test a frame.
#include <cstdio>

#include "app/ConsoleRun.h"
#include "console/OldConsole.h"
#include "frontends/terminal/RunInTerminal.h"

namespace {

int Run() {
    kh::textmode(kh::C4350);
    kh::_setcursortype(kh::_NOCURSOR);
    kh::cprintf("Odottelen nappija.");
    long polls = 0;
    while (!kh::kbhit()) ++polls;
    kh::getch();
    std::FILE* f = std::fopen("polls.txt", "w");
    if (!f) return 1;
    std::fprintf(f, "%ld\n", polls);
    std::fclose(f);
    return 0;
}

}  // namespace

int main() {
    return kh::RunInTerminal(kh::OnConsole(Run));
}
