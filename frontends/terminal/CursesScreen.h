#pragma once
// Drawing the game's cells in the terminal curses has set up: the painter sends what changed
// in the terminal's own sequences, the cursor goes where the console has it, and a terminal
// too small gets one line that says so.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "console/Frontend.h"
#include "console/ShownScreen.h"
#include "frontends/terminal/CellLooks.h"
#include "frontends/terminal/ColorScheme.h"
#include "frontends/terminal/Glyphs.h"
#include "frontends/terminal/Painter.h"
#include "frontends/terminal/TerminalCodes.h"
#include "frontends/terminal/TerminalRoom.h"

namespace kh::terminal {

// The line that asks for a larger terminal, fitted to `size`.
std::string TooSmallText(int rows, Size size);

class CursesScreen {
  public:
    // After curses has started: colours, glyphs and the terminal's size.
    void Start(GlyphSet glyphs, Size size);

    // Takes in what the console shows.
    void Take(const ScreenView& view) { shown_.Take(view); }
    const ShownScreen& Shown() const { return shown_; }

    // The terminal has a new size: everything is painted again.
    void Resize(Size size);
    // Brings the terminal up to what it was last shown.
    void Draw();
    void ShowTooSmall(Size size);
    // The bytes that set the terminal's title to the game's name and `words`; none where
    // terminfo knows no title.
    std::string Title(const std::string& words) const;
    // The bytes that give the terminal back its cursor and plain colours.
    std::string Leave() const;
    // Leave, and the cursor to the first column of the last line, for the shell the game
    // is stopped for; what the terminal shows is forgotten.
    std::string Suspend(Size size);

    // The final screen as text for the normal screen, in the terminal's own styles.
    std::string FinalText(const ScreenView& view, int columns) const;

  private:
    ShownScreen shown_;
    ColorScheme scheme_;
    std::array<wchar_t, 256> glyphs_{};
    TerminalCodes codes_;
    std::unique_ptr<CellLooks> looks_;
    std::unique_ptr<Painter> painter_;
    std::string out_;
};

// A terminal capability's string, empty when the terminal lacks it.
std::string Capability(const char* name);

}  // namespace kh::terminal
