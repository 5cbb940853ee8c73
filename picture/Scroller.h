#pragma once
// The two-layer landscape behind the intro text.
namespace kh {

// Draws one frame on screen rows 0..39, pauses `Wena` ms and moves both layers on (`pan`,
// `pan2`); does nothing at all while a key is waiting. The three are in picture/PictureState.h.
void Pan();

// In a loop that tests for a key and pans without a pause, once `Wena` is spent: moves both
// layers on over the frames whose two key tests the front-end knows to miss, without drawing
// them. The frame drawn next writes every cell they would have, so the screen, the layers and
// the tests come out as if each had been drawn. Leaves them to Pan when the picture is too
// small to cover the layers.
void PanUnseen();

}  // namespace kh
