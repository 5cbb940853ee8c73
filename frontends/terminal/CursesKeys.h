#pragma once
// What curses reads from the terminal, as the key codes every front-end gives the game.
#include "frontends/toolkit/PcKeys.h"

namespace kh::terminal {

// Typed characters (already decoded from the terminal's character set) go through
// CodesForCharacter.
// A curses key code (KEY_UP, KEY_F(1), ...).
KeyCodes CodesForKey(int cursesKey);

}  // namespace kh::terminal
