#pragma once
// The window's code lives in a module of its own, opened only when a window is asked for.
#include "frontends/toolkit/ShownScreen.h"

namespace kh {

// Runs `program` in a window as the window front-end does; when its module cannot be found or
// opened, says so in one line and returns 2.
int RunInWindowModule(const Program& program);

}  // namespace kh
