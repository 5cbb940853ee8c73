/*
 * Fits the 4:3 picture by whole-number division, or by the tighter side when not even scale 1
 * fits.
 */
#include "frontends/window/WindowScale.h"

#include <algorithm>

namespace kh::sdl {

int InitialScale(int w, int h) {
    return std::max(1, std::min(w / kShownWidth, h / kShownHeight));
}

PixelRect PictureRect(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    const int scale = std::min(w / kShownWidth, h / kShownHeight);
    int pw = kShownWidth * scale;
    int ph = kShownHeight * scale;
    if (scale < 1) {
        // An area of 600 x 500 gives 1800 <= 2000, so width binds: 600 x 450 at y 25.
        if (w * 3 <= h * 4) {
            pw = w;
            ph = w * 3 / 4;
        } else {
            ph = h;
            pw = h * 4 / 3;
        }
    }
    return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

}  // namespace kh::sdl
