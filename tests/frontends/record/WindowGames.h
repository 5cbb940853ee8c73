#pragma once
// One game played in the window (SDL's offscreen driver) by a WindowPlayer while it is
// recorded as --record records it, in a scratch folder holding the build's pictures.
#include <cstdint>
#include <string>

#include "tests/frontends/record/WindowPlayer.h"

namespace kh::test {

struct PlayedInWindow {
    int status = -1;
    std::string trouble;    // the player's, or the watchdog's
    std::string recording;  // the file as the game left it
    std::string scores;     // SCORES.DAT afterwards
};

PlayedInWindow PlayInWindowRecorded(WindowGame game, std::uint32_t seed,
                                    const std::string& dataDir);

struct ReplayedInWindow {
    int status = -1;
    std::string drift;
    bool sawExitScreen = false;
    bool scoresWritten = false;  // a SCORES.DAT appeared in the folder
};

// `recording` replayed in the window at `speed` as --window --replay does, in a scratch
// folder with the build's pictures; the player presses `noise` at every key read, which must
// not play, and closes the window when the exit screen shows.
ReplayedInWindow ReplayInWindow(const std::string& recording, double speed,
                                const std::string& dataDir, const char* noise);

}  // namespace kh::test
