#pragma once
// The picture a front-end shows, 640 x 400: the cells it keeps drawn as they change, and the
// cursor drawn over its cell while it is lit.
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "console/Frontend.h"

namespace kh {

// The text screen's cursor blinks 16 of its 70 Hz frames on and 16 off.
inline constexpr std::chrono::milliseconds kCursorBlinkHalfPeriod{229};

// Whether the cursor is lit `sinceEpoch` after the blinking began, and when it next flips.
bool CursorLitAt(std::chrono::steady_clock::duration sinceEpoch);
std::chrono::steady_clock::duration NextCursorFlip(std::chrono::steady_clock::duration sinceEpoch);

struct CellPlace {
    int column = -1;  // -1: nowhere
    int row = -1;
    bool operator==(const CellPlace&) const = default;
};

class ScreenFrame {
  public:
    ScreenFrame();

    // Draws what a Show changed from `cells` (`rows` rows, the view already taken in): every
    // cell when `whole`, else the view's changed runs. True when the picture changed.
    bool Draw(const ScreenView& view, bool whole, const std::uint8_t* cells, int rows);
    // Draws the cursor lit at `place`, or at no place, drawing back the cell it leaves. True
    // when the picture changed.
    bool LightCursor(CellPlace place, const std::uint8_t* cells, int rows);

    std::span<const std::uint32_t> Pixels() const { return frame_; }

  private:
    std::vector<std::uint32_t> frame_;
    CellPlace lit_;
};

}  // namespace kh
