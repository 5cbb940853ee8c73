#include "frontends/terminal/TerminalType.h"

#include <unistd.h>

#include <cstdlib>

// term.h defines macros such as `lines` and `columns`; it stays in this file alone.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace kh::terminal {

bool TerminalTypeKnown(std::string& error) {
    int status = 0;
    TERMINAL* const before = cur_term;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
        const char* term = std::getenv("TERM");
        error = std::string("cannot use the terminal type '") + (term ? term : "") + "'";
        return false;
    }
    del_curterm(set_curterm(before));
    return true;
}

}  // namespace kh::terminal
