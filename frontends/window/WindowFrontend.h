#pragma once
#include <functional>

namespace kh {

// Plays `game` in a window of its own. Returns the status.
int RunInWindow(const std::function<int()>& game);

}  // namespace kh
