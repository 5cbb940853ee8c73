#pragma once
// Picture files that let a whole run start: a "GFX.PZX" of 320 x 200 and a "GFX2.PZX" of
// 320 x 40 with smooth colour ramps, so palette matching gives shade characters of many
// colours and the screens have something to draw.
#include "tests/support/RunProgram.h"

namespace kh::test {

void WriteGamePictures(const ScratchDir& dir);

}  // namespace kh::test
