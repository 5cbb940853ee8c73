#pragma once
#include "console/Program.h"

namespace kh {

// Runs `program` in a window of its own. Returns the status: the program's own; when the
// window is closed during play or a SIGTERM, SIGHUP or SIGINT comes, the program ends with the
// ProgramExit the window throws (status 0 for a close, 128 + the signal), and the game decides
// what is kept; 2 when no window can be opened. After the program's own end its last screen
// stays until a key or a close (the program's status stands) or a signal (its status).
int RunInWindow(const Program& program);

}  // namespace kh
