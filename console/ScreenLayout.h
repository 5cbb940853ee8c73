#pragma once
// The shape of the text screen, for the console and everything that shows it: 80 columns, 25
// rows in mode 3 and 50 in mode 64, each cell a character byte and an attribute byte, rows one
// after another. No other file keeps its own copy of these numbers.
#include <cstddef>

namespace kh {

inline constexpr int kScreenColumns = 80;
inline constexpr int kShortScreenRows = 25;  // text mode 3
inline constexpr int kTallScreenRows = 50;   // text mode 64
inline constexpr int kScreenRowsMax = kTallScreenRows;
inline constexpr int kCellBytes = 2;
inline constexpr int kRowBytes = kScreenColumns * kCellBytes;
inline constexpr int kScreenBytes = kScreenRowsMax * kRowBytes;

// Where cell (column, row), both 0-based, starts in the cells.
constexpr std::size_t CellOffset(int row, int column) {
    const int at = row * kRowBytes + column * kCellBytes;
    return static_cast<std::size_t>(at);
}

}  // namespace kh
