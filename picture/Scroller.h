#pragma once
// The two-layer landscape behind the intro text.
#include <cstdint>

namespace kh {

extern std::int16_t pan;   // first picture column of the near layer, 0..240
extern std::int16_t pan2;  // far layer counter, 0..160; the window starts at pan2 / 2
extern std::int16_t Wena;  // pause after each frame in ms; none when 0 or less

// Draws one frame on screen rows 0..39, pauses Wena ms and moves both layers on; does
// nothing at all while a key is waiting.
void Pan();

}  // namespace kh
