#pragma once

namespace kh {

// Puts every program-wide value back as the program starts: the console (no front-end, 80 x 25,
// a blank screen), the language (Finnish), the generator (state 0, no fixed seed), the pictures
// released and their colours cleared, the score table empty and not yet read, the game state
// zero. Tests run many programs in one process and start each with this.
void ResetProgram();

}  // namespace kh
