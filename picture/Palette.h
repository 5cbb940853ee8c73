#pragma once
// Every palette colour becomes one text cell: a shade character in a foreground and a
// background colour, chosen once at start-up by exhaustive search.
#include <cstdint>

namespace kh {

extern unsigned char paletti[768];  // the palette in use, 0..63 a component
extern unsigned char Merkki[256];   // palette index -> character code
extern unsigned char Vari[256];     // palette index -> attribute byte

// Reads the palette from the end of `tiedosto`, prints the progress poem and dots, and fills
// Merkki and Vari.
void Paletti(const char* tiedosto);

// Finds the cell closest to palette colour `var`.
void EtsiVari(int var);

}  // namespace kh
