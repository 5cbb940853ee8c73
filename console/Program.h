#pragma once
#include <functional>

#include "console/Frontend.h"
#include "console/ShownScreen.h"

namespace kh {

// The game as a front-end runs it: played on `frontend`, it gives the exit status and leaves in
// `last` the screen as the program left it, for a front-end that keeps it in view afterwards.
using Program = std::function<int(Frontend& frontend, ShownScreen& last)>;

}  // namespace kh
