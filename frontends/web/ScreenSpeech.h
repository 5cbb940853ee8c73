#pragma once
// What of the text screen a screen reader should say: the words and numbers of each row, as
// UTF-8, without the pictures. Picture cells are shade and block characters or stand on a
// coloured background; what is left is split where two blanks or more stand, and a piece
// is kept when it holds a word (two letters or digits side by side), or when it is a number
// on a row that holds a word (a row's number and money beside a name). So the figures, the blinking
// cursor, the spinner and a band of random characters say nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace kh::web {

// One string a row, `rows` rows of the screen's cells (character then attribute); a row with
// nothing to say is empty. On the row of the cursor (`cursorRow`, -1: none), where the player
// types, any piece with a letter or a digit is kept: the digits typed after "==>".
std::vector<std::string> SpokenRows(const std::uint8_t* cells, int rows, int cursorRow = -1);

}  // namespace kh::web
