#pragma once
// The port's console engine behind the old calls of console/OldConsole.h: the front-end it
// shows the screen on, when it shows it, what was written since, and its reset. Coordinates
// here are 0-based screen cells.
#include <cstdint>

#include "console/Frontend.h"

namespace kh {

// Installs the front-end that shows the screen, gives keys and keeps time. Without one the
// console has no keys and lets time pass instantly.
void AttachFrontend(Frontend* frontend);
// Brings the front-end up to date now (the console does this itself before every wait).
void ShowScreen();
// Back to the state at program start: mode 3, blank screen, nothing shown yet; the front-end
// stays. The program-wide reset the tests use calls it.
void ResetConsole();
int ScreenRows();
// The front-end's KeyTestsMissing and MissKeyTests, for a loop that only animates.
std::uint32_t KeyTestsMissing();
void MissKeyTests(std::uint32_t tests);

// Whoever writes the screen memory `ruutu` directly names the bytes written, counted from the
// start of the screen...
void ScreenWritten(int offset, int bytes);
// ...or the cells of a rectangle.
void CellsWritten(int column, int row, int width, int height);

}  // namespace kh
