#pragma once
#include "console/Program.h"

namespace kh {

// Runs `program` in this terminal and gives the terminal back as it was. Returns the status:
// the program's own, 128 + the signal for a stop signal before the game began, 2 when the
// terminal cannot be used.
int RunInTerminal(const Program& program);

}  // namespace kh
