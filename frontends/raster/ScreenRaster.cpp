/*
 * Turns text cells, each a character byte followed by an attribute byte, into pixels in a frame
 * the caller owns. Cells and cursor share one bounds test, so a place off the screen or a frame
 * that is too small leaves the pixels untouched. The cursor overwrites pixels of its cell, and
 * drawing that cell again removes it.
 */
#include "frontends/raster/ScreenRaster.h"

#include "frontends/raster/Font.h"
#include "frontends/raster/TextColours.h"

namespace kh {
namespace {

bool Inside(int rows, int column, int row) {
    return column >= 0 && column < kScreenColumns && row >= 0 && row < rows &&
           (row + 1) * CellHeight(rows) <= kRasterHeight;
}

}  // namespace

int CellHeight(int rows) {
    return rows <= kShortScreenRows ? kRasterHeight / kShortScreenRows
                                    : kRasterHeight / kTallScreenRows;
}

void DrawCell(std::span<std::uint32_t> frame, const std::uint8_t* cells, int rows, int column,
              int row) {
    if (!Inside(rows, column, row) || frame.size() < kRasterPixels) return;
    const int height = CellHeight(rows);
    const std::uint8_t* cell = cells + CellOffset(row, column);
    const std::uint32_t fore = kTextColours[cell[1] & 0x0F];
    // Attribute 0x9E gives colour 14 on colour 1, as bit 7 is masked off.
    const std::uint32_t back = kTextColours[(cell[1] >> 4) & 0x07];
    const auto glyph = Glyph(height, cell[0]);
    // At height 16, row 2 and column 3 start at pixel 2 * 16 * 640 + 24 = 20504.
    std::uint32_t* out = frame.data() + row * height * kRasterWidth + column * kCellWidth;
    for (int y = 0; y < height; ++y, out += kRasterWidth) {
        const unsigned bits = glyph[y];
        for (int x = 0; x < kCellWidth; ++x) out[x] = (bits & (0x80u >> x)) ? fore : back;
    }
}

void DrawCells(std::span<std::uint32_t> frame, const std::uint8_t* cells, int rows) {
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kScreenColumns; ++column)
            DrawCell(frame, cells, rows, column, row);
}

void DrawCursor(std::span<std::uint32_t> frame, const std::uint8_t* cells, int rows, int column,
                int row) {
    if (!Inside(rows, column, row) || frame.size() < kRasterPixels) return;
    const int height = CellHeight(rows);
    // Two scan lines near the bottom of the cell: lines 13-14 of 16, 6-7 of 8.
    const int first = height == 16 ? 13 : 6;
    const std::uint32_t fore = kTextColours[cells[CellOffset(row, column) + 1] & 0x0F];
    for (int y = first; y < first + 2; ++y) {
        std::uint32_t* out = frame.data() + (row * height + y) * kRasterWidth + column * kCellWidth;
        for (int x = 0; x < kCellWidth; ++x) out[x] = fore;
    }
}

}  // namespace kh
