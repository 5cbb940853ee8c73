#pragma once
// The number entry, the game's only way to read a number, and the key flush.
#include <cstdint>

#include "game/state.h"

namespace kh {

// Step of the figure beside the prompt. Kept between prompts so the figure goes on where the
// last one stopped.
inline std::int16_t& fraM = gameState.fraM;

// Reads a number ala..yla typed digit by digit behind the marker "▄", animating the figure
// in the rightmost 30 columns while no key is waiting. Called at the start of a line; ends
// the line.
std::int32_t KysyNumero(std::int32_t ala, std::int32_t yla);

// Throws away every key that is waiting.
void Napit();

}  // namespace kh
