#pragma once
// Where the 640 x 400 text screen goes in a window: shown with the old display's 4:3 aspect,
// so its 400 lines fill 480 (times the scale), at the largest whole scale that fits.
#include "frontends/raster/ScreenRaster.h"

namespace kh::sdl {

inline constexpr int kShownWidth = kRasterWidth;
inline constexpr int kShownHeight = kShownWidth * 3 / 4;

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The whole scale for a new window in a desktop area of w x h pixels: at least 1.
int InitialScale(int w, int h);

// The picture inside a drawable area of w x h pixels, centred: 640 s x 480 s for the largest
// whole s that fits, and in a window smaller than 640 x 480 the largest 4:3 area that fits.
PixelRect PictureRect(int w, int h);

}  // namespace kh::sdl
