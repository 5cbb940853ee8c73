#pragma once

namespace kh {

// Back to 80 x 25: thanks and credits, the score list saved, the pictures released. The text
// stays on the screen.
void ExitScreen();

}  // namespace kh
