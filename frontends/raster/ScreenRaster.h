#pragma once
// Text cells drawn into pixels the way the text screen showed them: 640 x 400, 8 x 16 glyphs
// for 25 rows and 8 x 8 glyphs for 50. Pixels are 0x00RRGGBB, a row after another.
#include <cstdint>
#include <span>

#include "console/ScreenLayout.h"

namespace kh {

inline constexpr int kCellWidth = 8;
inline constexpr int kRasterWidth = kScreenColumns * kCellWidth;
inline constexpr int kRasterHeight = 400;
inline constexpr int kRasterPixels = kRasterWidth * kRasterHeight;

// Pixel height of a cell when the screen has `rows` rows.
int CellHeight(int rows);

// One cell (0-based column and row) of `cells` (kRowBytes a row). Foreground in bits 0-3,
// background in bits 4-6; the blink bit is shown as the steady colour.
void DrawCell(std::span<std::uint32_t> frame, const std::uint8_t* cells, int rows, int column,
              int row);
void DrawCells(std::span<std::uint32_t> frame, const std::uint8_t* cells, int rows);

// The normal underline cursor over a cell, in that cell's foreground colour.
void DrawCursor(std::span<std::uint32_t> frame, const std::uint8_t* cells, int rows, int column,
                int row);

}  // namespace kh
