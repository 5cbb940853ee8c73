#pragma once
// Keys as the game reads them: a character as its code page 437 code, and a key without a
// character as two codes, 0 and the PC scan code.
#include <cstdint>

namespace kh::terminal {

struct KeyCodes {
    std::uint8_t code[2] = {0, 0};
    int count = 0;  // 0: a key the game never sees
};

// A typed character (already decoded from the terminal's character set).
KeyCodes CodesForCharacter(char32_t c);
// A curses key code (KEY_UP, KEY_F(1), ...).
KeyCodes CodesForKey(int cursesKey);

}  // namespace kh::terminal
