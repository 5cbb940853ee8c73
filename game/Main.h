#pragma once

namespace kh {

// The program as the player knows it: start-up, games one after another, the exit screen.
// Returns the exit status.
int Main();

}  // namespace kh
