#pragma once
// Turns the game's cells into the fewest bytes it can: it remembers what the terminal shows,
// sends only cells that differ, picks the cheapest cursor move (absolute, relative, or writing
// again the cells in between), merges colour changes, and moves a row that slid sideways with
// delete-character. The game's screen sits in the middle of a larger terminal, the rest black.
#include <cstdint>
#include <string>
#include <vector>

#include "console/Frontend.h"
#include "frontends/terminal/CellLooks.h"
#include "frontends/terminal/TerminalCodes.h"

namespace kh::terminal {

class Painter {
  public:
    Painter(const TerminalCodes& codes, const CellLooks& looks);

    // The terminal's size; everything is painted again at the next frame.
    void Resize(int lines, int columns);
    // What the terminal shows is no longer known (a mode change, a message, a resize, a
    // stop): its cells, colours, cursor and the cursor's place.
    void Forget();

    // Appends the bytes that make the terminal show `view` (its cells and cursor).
    void Paint(const ScreenView& view, std::string& out);
    // A line of text alone on a black terminal, the cursor hidden.
    void Message(const std::string& text, std::string& out);

  private:
    struct Place {
        int row = -1, column = -1;  // on the terminal; -1: not known
    };

    void PaintWhole(int rows, std::string& out);
    void ShiftRow(int row, int shift, std::string& out);
    void PaintRow(int row, const CellKey* want, std::string& out);
    void PaintShifted(int row, const CellKey* want, std::string& out);
    void MoveTo(int row, int column, const CellKey* want, std::string& out);
    void ShowCursor(bool visible, std::string& out);
    void Advance();

    const TerminalCodes& codes_;
    const CellLooks& looks_;
    int lines_ = 0, columns_ = 0;
    int rows_ = 0;            // of the game's screen as last painted
    int top_ = 0, left_ = 0;  // where the game's screen starts on the terminal
    bool whole_ = true;
    std::vector<CellKey> shown_;  // the game's cells on the terminal
    std::vector<CellKey> want_;
    Place at_;
    Look look_;
    int cursorShown_ = kUnknown;
    std::string trial_, best_;
};

}  // namespace kh::terminal
