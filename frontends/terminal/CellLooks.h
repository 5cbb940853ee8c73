#pragma once
// What a cell needs from the terminal. Cells that look alike share one key: every code that
// draws the same glyph, and attributes that differ only where the glyph does not show it (the
// foreground of a space). A full block is a space on its colour where the terminal has that
// background, and elsewhere asks for its background in its own colour: fonts whose block is
// shorter than the line show no dark seams through solid areas either way.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/terminal/ColorScheme.h"
#include "frontends/terminal/TerminalCodes.h"

namespace kh::terminal {

inline constexpr int kFree = -1;     // the cell does not care
inline constexpr int kUnknown = -2;  // nobody knows what the terminal has
inline constexpr int kDefault = -3;  // the terminal's own colour, after a reset

// Colours are the terminal's numbers; bold and reverse 0 or 1.
struct Look {
    int foreground = kUnknown, background = kUnknown, bold = kUnknown, reverse = kUnknown;
};

using CellKey = std::uint16_t;

class CellLooks {
  public:
    CellLooks(const ColorScheme& scheme, const std::array<wchar_t, 256>& glyphs);

    CellKey Key(std::uint8_t code, std::uint8_t attribute) const {
        return keys_[static_cast<std::size_t>(code << 8 | attribute)];
    }
    const Look& Needs(CellKey key) const { return needs_[key]; }
    const std::string& Glyph(CellKey key) const { return glyphs_[key >> 8]; }

    // The terminal already shows cells with this need in `now`.
    static bool Met(const Look& now, const Look& need);
    // Sets the terminal from `now` to meet `need`, appending the bytes to `out`.
    static void Change(const TerminalCodes& codes, Look& now, const Look& need, std::string& out);

  private:
    std::vector<CellKey> keys_;
    std::vector<Look> needs_;
    std::array<std::string, 256> glyphs_;
};

// The bytes of each glyph in the terminal's character set.
std::array<std::string, 256> GlyphBytes(const std::array<wchar_t, 256>& glyphs);

}  // namespace kh::terminal
