#pragma once
// The picture a front-end shows: the cells it was last given, drawn at 640 x 400, and the
// cursor drawn over its cell while it is lit. Only the cells that changed are drawn again.
#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "console/Frontend.h"

namespace kh {

// The text screen's cursor blinks 16 of its 70 Hz frames on and 16 off.
inline constexpr std::chrono::milliseconds kCursorBlinkHalfPeriod{229};

struct CellPlace {
    int column = -1;  // -1: nowhere
    int row = -1;
    bool operator==(const CellPlace&) const = default;
};

class ScreenFrame {
  public:
    ScreenFrame();

    // Takes what the console shows now. True when the picture changed.
    bool Apply(const ScreenView& view);
    // Where the console has the cursor (nowhere while it is hidden).
    CellPlace Cursor() const { return cursor_; }
    // Draws the cursor lit at `place`, or at no place, taking it off where it was. True when
    // the picture changed.
    bool LightCursor(CellPlace place);

    std::span<const std::uint32_t> Pixels() const { return frame_; }
    std::span<std::uint32_t> Pixels() { return frame_; }
    int Rows() const { return rows_; }

  private:
    std::array<std::uint8_t, 8000> cells_{};
    int rows_ = 25;
    std::vector<std::uint32_t> frame_;
    CellPlace cursor_;
    CellPlace lit_;
};

// Whether the cursor is lit `sinceEpoch` after the blinking began, and when it next flips.
bool CursorLitAt(std::chrono::steady_clock::duration sinceEpoch);
std::chrono::steady_clock::duration NextCursorFlip(std::chrono::steady_clock::duration sinceEpoch);

}  // namespace kh
