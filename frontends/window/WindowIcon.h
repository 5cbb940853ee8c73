#pragma once
// The desktop icon as the art generator draws it, built into the window program.

namespace kh {

extern const int kWindowIconSize;
// kWindowIconSize rows of kWindowIconSize pixels, each red, green, blue and alpha.
extern const unsigned char kWindowIconRgba[];

}  // namespace kh
