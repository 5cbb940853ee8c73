#pragma once
// The two-layer landscape behind the intro text.
namespace kh {

// Draws one frame on screen rows 0..39, pauses `Wena` ms and moves both layers on (`pan`,
// `pan2`); does nothing at all while a key is waiting. The three are in picture/PictureState.h.
void Pan();

}  // namespace kh
