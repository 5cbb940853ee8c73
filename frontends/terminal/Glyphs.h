#pragma once
// What is drawn for each code page 437 character: its Unicode character where the terminal
// can show it, or a plain ASCII stand-in.
#include <array>
#include <cstdint>

namespace kh::terminal {

enum class GlyphSet {
    Unicode,  // a UTF-8 terminal: every character as itself
    Local,    // another character set: what it has, ASCII stand-ins for the rest
    Ascii,    // ASCII only
};

// A readable printable ASCII character (32..126) for every code.
char AsciiStandIn(std::uint8_t code);

// The wide character to draw for every code, for the current locale.
std::array<wchar_t, 256> GlyphTable(GlyphSet set);

}  // namespace kh::terminal
