#pragma once
// Drawing the game's cells with curses: each code page 437 character as its glyph, each
// attribute as the colour scheme's pair, rows that slid sideways moved with delete-character,
// the cursor where the console has it, and the line that says the terminal is too small.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "console/Frontend.h"
#include "frontends/terminal/ColorScheme.h"
#include "frontends/terminal/Glyphs.h"
#include "frontends/terminal/TerminalRoom.h"
#include "frontends/toolkit/ShownScreen.h"

namespace kh::terminal {

class CursesScreen {
  public:
    // After curses has started: colours, glyphs and a black background.
    void Start(GlyphSet glyphs);

    // Takes in what the console shows; true when the cursor moved or was shown or hidden.
    bool Take(const ScreenView& view);
    const ShownScreen& Shown() const { return shown_; }

    // Everything must be drawn again at the next chance (a resize, a mode change).
    void MustRedraw() { redrawAll_ = true; }
    bool RedrawDue() const { return redrawAll_; }

    void DrawChanges(std::span<const CellSpan> changed);
    void RedrawAll();
    void PlaceCursor();
    void ShowTooSmall(Size size);

    // The final screen as text for the normal screen, in the terminal's own styles.
    std::string FinalText(const ScreenView& view, int columns) const;

  private:
    void DrawCells(int row, int column, int length);

    ShownScreen shown_;
    ColorScheme scheme_;
    std::array<wchar_t, 256> glyphs_{};
    std::array<attr_t, 256> attrs_{};
    std::array<short, 256> pairs_{};
    bool canShift_ = false;  // the terminal can delete characters
    int cursorShown_ = -1;   // what curs_set was last given
    bool redrawAll_ = true;
    // Rows as last drawn, to see a row that moved sideways as a whole.
    std::array<std::uint8_t, kScreenBytes> drawn_{};
};

// A terminal capability's string, empty when the terminal lacks it.
std::string Capability(const char* name);

}  // namespace kh::terminal
