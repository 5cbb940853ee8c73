#pragma once
// The pictures of the two sheets. Each function draws only its own regions.
#include "generators/art/Canvas.h"
#include "generators/art/InkPalette.h"

namespace kh::art {

// GFX.PZX, 320 x 200.
void DrawTitleAnimation(Canvas& sheet, InkPalette& inks);   // x 0..299, y 0..59
void DrawFanFigure(Canvas& sheet, InkPalette& inks);        // x 0..239, y 60..109
void DrawChartBackground(Canvas& sheet, InkPalette& inks);  // x 240..319, y 60..109
void DrawRecordingFrames(Canvas& sheet, InkPalette& inks);  // x 160..219, y 110..149
void DrawScoreBackground(Canvas& sheet, InkPalette& inks);  // x 240..319, y 110..158
void DrawFarLandscape(Canvas& sheet, InkPalette& inks);     // x 0..159, y 120..159
void DrawNearLandscape(Canvas& sheet, InkPalette& inks);    // x 0..319, y 160..199

// GFX2.PZX, 320 x 40: eight stones of 40 x 40.
void DrawStones(Canvas& sheet, InkPalette& inks);

// The desktop icon, as large as the square canvas; what it leaves kClear is transparent.
void DrawIcon(Canvas& icon, InkPalette& inks);

}  // namespace kh::art
