#pragma once

namespace kh {

// The program as the player knows it: start-up, games one after another, the exit screen.
// Returns the exit status.
int Main();

// The screen the start-up draws before it reads its first picture: 80 x 25, cleared in white.
// A run that cannot start for want of its pictures leaves this screen.
void StartScreen();

}  // namespace kh
