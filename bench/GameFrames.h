#pragma once
// The game's own frames for the terminal's byte counts: one scripted run, played here on the
// virtual clock, every Show kept with the moment it came and the keys read before it.
#include <cstdint>
#include <string>
#include <vector>

#include "console/Frontend.h"

namespace kh::bench {

struct Frame {
    std::uint64_t at = 0;  // virtual ms
    int keysRead = 0;
    int changedCells = 0;
    int rows = 0, cursorColumn = 0, cursorRow = 0;
    bool cursorVisible = false;
    std::vector<std::uint8_t> cells;

    ScreenView View() const;
};

// The frames of a run of the keys of FrameScript(), played in the current directory (which
// holds the game's picture files); empty with `error` set when the run did not go as planned.
std::vector<Frame> PlayFrames(std::string& error);
// The same for any key script or recording (a whole game played).
std::vector<Frame> PlayFramesOf(const std::string& script, std::string& error);

struct FrameKinds {
    std::vector<std::size_t> intro;      // the scroller, once it runs
    std::vector<std::size_t> prompt;     // the animated figure at a number prompt
    std::vector<std::size_t> recording;  // the ticks with the reels turning
    std::vector<std::size_t> oneCell;    // recording ticks that change one cell
};

FrameKinds SortFrames(const std::vector<Frame>& frames);

}  // namespace kh::bench
