#pragma once
// The two screens of the score list, in the 80 x 50 mode with the palette matched.

namespace kh {

// The ten entries in a black box framed by random characters over the background picture.
// Leaves the whole screen as the window, the cursor in column 1 of row 50 and the attribute
// at 15. Reads no key.
void TopScore();

// The newcomer's stone: the announcement, a key, one of the eight stones at random, a key,
// and a cleared screen.
void ArvoKivi();

}  // namespace kh
