#pragma once
#include <string>

namespace kh::terminal {

// Whether the terminal description named by TERM can be found and can show the game (it moves
// the cursor anywhere); when not, `error` says so. Asked before anything is written to the
// terminal.
bool TerminalTypeKnown(std::string& error);

}  // namespace kh::terminal
