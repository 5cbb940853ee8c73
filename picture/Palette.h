#pragma once
// Every palette colour becomes one text cell: a shade character in a foreground and a
// background colour, chosen once at start-up by exhaustive search.
#include <cstdint>

namespace kh {

// Reads the palette from the end of `tiedosto` into `paletti`, prints the progress poem and
// dots, and fills `Merkki` and `Vari` (picture/PictureState.h).
void Paletti(const char* tiedosto);

// Finds the cell closest to palette colour `var`.
void EtsiVari(int var);

}  // namespace kh
