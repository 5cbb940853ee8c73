#pragma once
// The shortest sequence that takes the cursor from one cell to another: an absolute move, or
// a relative one (right, left, to a column, a carriage return and right, up, down, to a row).
#include <string>

#include "frontends/terminal/TerminalCodes.h"

namespace kh::terminal {

// Both places on the terminal, 0-based; `fromRow` or `fromColumn` -1 when not known.
std::string CheapestMove(const TerminalCodes& codes, int fromRow, int fromColumn, int toRow,
                         int toColumn);

}  // namespace kh::terminal
