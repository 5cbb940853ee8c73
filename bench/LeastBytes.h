#pragma once
// The fewest bytes a renderer that sends only changes needs for a frame: each changed cell its
// glyph; a colour sequence only when the cell's look differs from the last one sent, in its
// shortest form; a cursor move only where the next changed cell is not the next one written,
// by the cheapest move or by writing again unchanged cells already in the current look; each
// row first moved left by deleting characters where that is cheaper. Cursor, colours and
// cursor visibility carry over from frame to frame.
#include <cstddef>
#include <vector>

#include "console/Frontend.h"
#include "frontends/terminal/CellLooks.h"
#include "frontends/terminal/TerminalCodes.h"

namespace kh::bench {

class LeastBytes {
  public:
    LeastBytes(const terminal::TerminalCodes& codes, const terminal::CellLooks& looks);

    // The bound for the next frame of an 80-column terminal as tall as the screen.
    std::size_t Frame(const ScreenView& view);

  private:
    struct State {
        int row = -1, column = -1;
        terminal::Look look;
    };
    // Sends one row over `have` from `state`, moving it left by `shift` first.
    std::size_t Row(int row, const terminal::CellKey* want, std::vector<terminal::CellKey>& have,
                    int shift, State& state) const;

    const terminal::TerminalCodes& codes_;
    const terminal::CellLooks& looks_;
    std::vector<terminal::CellKey> shown_;
    int rows_ = 0;
    int cursorShown_ = terminal::kUnknown;
    State state_;
};

}  // namespace kh::bench
