#pragma once
#include <functional>

namespace kh {

class SdlWindowFrontend;

// Plays `game` in a window of its own. Returns the status: the game's own; 0 when the window
// is closed during play and 128 + the signal for SIGTERM, SIGHUP and SIGINT (both end the
// game with a ProgramExit that saves the scores); 2 when no window can be opened. After the
// game's own end the last screen stays until a key or a close (the game's status stands) or
// a signal (its status).
int RunInWindow(const std::function<int()>& game);

// The same, letting `prepare` see the window before the game starts (tests, screenshots).
int RunInWindow(const std::function<int()>& game,
                const std::function<void(SdlWindowFrontend&)>& prepare);

}  // namespace kh
