#pragma once
// Putting a front-end behind the console is the entry point's job, not the front-end's: a
// front-end is handed a Program and runs it on itself.
#include <functional>

#include "console/Program.h"

namespace kh {

// `game` played with `frontend` behind the console; afterwards the console shows nothing, and
// `last` holds the screen as the game left it.
int PlayOnConsole(const std::function<int()>& game, Frontend& frontend, ShownScreen& last);

// The same as a Program a front-end can run.
Program OnConsole(std::function<int()> game);

}  // namespace kh
