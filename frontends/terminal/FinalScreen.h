#pragma once
// The game's last screen as text for the normal screen of the terminal, in its colours, once
// curses has let go: what the player reads after the game, as the old screen stayed.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "frontends/terminal/ColorScheme.h"

namespace kh::terminal {

// The terminal's own ways of setting what a cell looks like.
struct StyleStrings {
    std::string reset;
    std::string bold;
    std::string reverse;
    std::function<std::string(int)> foreground;  // a terminal colour number
    std::function<std::string(int)> background;
};

// Rows 0 to the last one that is not blank, `columns` cells each, every row ending with the
// attributes reset and CR LF. Characters are written in the locale's character set.
std::string FinalScreenText(const std::uint8_t* cells, int rows, int columns,
                            const ColorScheme& scheme, const std::array<wchar_t, 256>& glyphs,
                            const StyleStrings& style);

}  // namespace kh::terminal
