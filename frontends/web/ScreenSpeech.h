#pragma once
// What of the text screen a screen reader should say: the words and numbers of each row, in
// code page 437 (the page decodes it), without the pictures. Picture cells are shade and block
// characters or stand on a coloured background; what is left is split where two blanks or more
// stand, and a piece is kept when it holds a word (two letters or digits side by side), or when
// it is a number on a row that holds a word (a row's number and money beside a name). On the
// row of the cursor, where the player types, and in a piece with the prompt "==>", anything
// with a letter or a digit is kept: the range asked for and what the player typed. So the
// figures, the blinking cursor, the spinner and a band of random characters say nothing.
#include <cstdint>
#include <string>

namespace kh::web {

// `rows` rows of the screen's cells (character then attribute), each row's words followed by
// a newline; a row with nothing to say is an empty line. `cursorRow` is -1 for none.
std::string SpokenRows(const std::uint8_t* cells, int rows, int cursorRow = -1);

}  // namespace kh::web
