#pragma once
#include <functional>

namespace kh {

class SdlWindowFrontend;

// Plays `game` in a window of its own. Returns the status: the game's own; 0 when the window
// is closed; 128 + the signal for SIGTERM, SIGHUP and SIGINT (both with the scores saved by
// the game's ProgramExit handling); 2 when no window can be opened.
int RunInWindow(const std::function<int()>& game);

// The same, letting `prepare` see the window before the game starts (tests, screenshots).
int RunInWindow(const std::function<int()>& game,
                const std::function<void(SdlWindowFrontend&)>& prepare);

}  // namespace kh
