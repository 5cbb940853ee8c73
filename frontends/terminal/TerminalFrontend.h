#pragma once
#include <functional>

namespace kh {

// Plays `game` in this terminal and gives the terminal back as it was. Returns the status.
int RunInTerminal(const std::function<int()>& game);

}  // namespace kh
