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
    const char* term = std::getenv("TERM");
    const std::string refusal =
        std::string("cannot use the terminal type '") + (term ? term : "") + "'";
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
        error = refusal;
        return false;
    }
    // The game draws anywhere on the screen: a terminal that only prints line after line
    // would show it blank and take keys blind.
    const char* move = tigetstr("cup");
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const bool addressable = move != nullptr && move != reinterpret_cast<const char*>(-1);
    const bool printing = tigetflag("hc") > 0;
    del_curterm(set_curterm(before));
    if (!addressable || printing) {
        error =
            refusal + (printing ? ": it is a printing terminal" : ": it cannot move the cursor");
        return false;
    }
    return true;
}

}  // namespace kh::terminal
