#pragma once
// The bound the painter is measured against, written apart from it: the bytes of a renderer
// that draws every frame exactly, from what the terminal shows, and spends as little as it can.
// A solid cell (a space, or a full block where the terminal has its colour as a background)
// is a space on its colour. Row by row, the cells that differ are written; the way from one to
// the next is the cheapest cursor move or the cells in between written again, and the colours
// between two cells the shortest change terminfo gives (a reset first only where bold or
// reverse must go), chosen over every look the row could be in; a row may first slide left
// by deleting characters. The bytes come out, so that a terminal model can show they are right.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "console/Frontend.h"
#include "frontends/terminal/ColorScheme.h"
#include "frontends/terminal/TerminalCodes.h"

namespace kh::bench {

class TerminalBound {
  public:
    // `glyphs`: the bytes of each code page 437 code on this terminal.
    TerminalBound(const terminal::TerminalCodes& codes, const terminal::ColorScheme& scheme,
                  const std::vector<std::string>& glyphs);

    // Appends the bytes for the next frame of an 80-column terminal as tall as the screen.
    void Frame(const ScreenView& view, std::string& out);

    // What a cell asks of the terminal; -1: anything will do.
    struct Cell {
        int glyph = -1;  // index into the glyph table; -2: not known
        int foreground = -1, background = -1, bold = -1, reverse = -1;
        bool operator==(const Cell&) const = default;
    };
    struct Attributes {
        int foreground = -2, background = -2, bold = -2, reverse = -2;  // -2: not known
        auto operator<=>(const Attributes&) const = default;
    };

  private:
    Cell Want(std::uint8_t code, std::uint8_t attribute) const;
    std::string Change(Attributes& now, const Cell& need) const;
    std::string Move(int fromRow, int fromColumn, int toRow, int toColumn) const;
    // The cheapest bytes for one row from `start` (cursor and colours), with the shown cells
    // in `have`; `at`/`look` come back as they end.
    std::string Row(int row, const std::vector<Cell>& want, std::vector<Cell> have, int& atRow,
                    int& atColumn, Attributes& look) const;

    const terminal::TerminalCodes& codes_;
    const terminal::ColorScheme& scheme_;
    std::vector<std::string> glyphs_;
    int space_ = ' ';
    std::vector<Cell> shown_;
    int rows_ = 0;
    int atRow_ = -1, atColumn_ = -1;
    Attributes look_;
    int cursorShown_ = -1;
};

}  // namespace kh::bench
