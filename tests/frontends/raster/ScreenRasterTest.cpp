// Cells into pixels: where each cell lands, which glyph and which colours it takes.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "frontends/raster/Font.h"
#include "frontends/raster/ScreenRaster.h"

namespace kh {
namespace {

struct Screen {
    std::array<std::uint8_t, kScreenBytes> cells{};
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(kRasterPixels, 0x123456);

    void Put(int column, int row, std::uint8_t ch, std::uint8_t attr) {
        cells[CellOffset(row, column)] = ch;
        cells[CellOffset(row, column) + 1] = attr;
    }
    std::uint32_t At(int x, int y) const { return frame[y * kRasterWidth + x]; }
};

struct CellCase {
    int rows;
    std::uint8_t ch;
    std::uint8_t attr;
    std::uint32_t fore;  // written out by hand from the text colours
    std::uint32_t back;
};

class CellColours : public testing::TestWithParam<CellCase> {};

// A cell is its glyph, set bits in the foreground and clear bits in the background, at
// 8 pixels by the cell height, nowhere else.
TEST_P(CellColours, CellIsItsGlyphInItsColours) {
    const CellCase& c = GetParam();
    const int height = c.rows == 25 ? 16 : 8;
    Screen s;
    const int column = 79, row = c.rows - 1;
    s.Put(column, row, c.ch, c.attr);
    DrawCell(s.frame, s.cells.data(), c.rows, column, row);
    const auto glyph = Glyph(height, c.ch);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool ink = glyph[y] & (0x80 >> x);
            ASSERT_EQ(s.At(column * 8 + x, row * height + y), ink ? c.fore : c.back)
                << "x " << x << " y " << y;
        }
    // The cell to its left and the row above are untouched.
    EXPECT_EQ(s.At(column * 8 - 1, row * height), 0x123456u);
    EXPECT_EQ(s.At(column * 8, row * height - 1), 0x123456u);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, CellColours,
    testing::Values(
        CellCase{50, 219, 0x0E, 0xFFFF55, 0x000000},  // yellow block
        CellCase{50, ' ', 0x4F, 0xFFFFFF, 0xAA0000},  // red background
        CellCase{25, 'A', 0x1E, 0xFFFF55, 0x0000AA},
        CellCase{25, 220, 0x06, 0xAA5500, 0x000000},  // brown, not dark yellow
        CellCase{50, 177, 0x78, 0x555555, 0xAAAAAA},
        // Bit 7 (blink) is shown as the steady colour: background 1, not 9.
        CellCase{50, 178, 0x9C, 0xFF5555, 0x0000AA}, CellCase{25, 'g', 0xF3, 0x00AAAA, 0xAAAAAA},
        CellCase{50, 1, 0x2D, 0xFF55FF, 0x00AA00}, CellCase{25, 2, 0x59, 0x5555FF, 0xAA00AA},
        CellCase{50, 'x', 0x3A, 0x55FF55, 0x00AAAA}, CellCase{25, 'W', 0x0B, 0x55FFFF, 0x000000},
        CellCase{50, 'Z', 0x04, 0xAA0000, 0x000000}, CellCase{25, 'q', 0x05, 0xAA00AA, 0x000000},
        CellCase{50, '#', 0x07, 0xAAAAAA, 0x000000}, CellCase{25, '@', 0x01, 0x0000AA, 0x000000},
        CellCase{50, '%', 0x02, 0x00AA00, 0x000000}));

// Full blocks in every colour: each cell's colour reaches exactly its own 8 x height pixels.
TEST(ScreenRaster, BothModesFillTheWholeFrame) {
    const std::uint32_t colours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (const int rows : {25, 50}) {
        Screen s;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 80; ++c)
                s.Put(c, r, 219, static_cast<std::uint8_t>(0x70 | ((r * 3 + c) & 15)));
        DrawCells(s.frame, s.cells.data(), rows);
        const int height = rows == 25 ? 16 : 8;
        for (int y = 0; y < kRasterHeight; ++y)
            for (int x = 0; x < kRasterWidth; ++x)
                ASSERT_EQ(s.At(x, y), colours[((y / height) * 3 + x / 8) & 15])
                    << rows << " rows, x " << x << " y " << y;
    }
}

TEST(ScreenRaster, CursorUnderlinesTheCellInItsForeground) {
    for (const int rows : {25, 50}) {
        const int height = rows == 25 ? 16 : 8;
        Screen s;
        s.Put(3, 2, ' ', 0x1C);  // light red on blue
        DrawCell(s.frame, s.cells.data(), rows, 3, 2);
        DrawCursor(s.frame, s.cells.data(), rows, 3, 2);
        for (int y = 0; y < height; ++y) {
            // Lines 13-14 of 16 (the last one stays clear), 6-7 of 8.
            const int first = height == 16 ? 13 : 6;
            const bool line = y == first || y == first + 1;
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(s.At(24 + x, 2 * height + y), line ? 0xFF5555u : 0x0000AAu)
                    << rows << " rows, y " << y;
        }
    }
}

TEST(ScreenRaster, CellsOutsideTheScreenDrawNothing) {
    Screen s;
    DrawCell(s.frame, s.cells.data(), 25, 80, 0);
    DrawCell(s.frame, s.cells.data(), 25, 0, 25);
    DrawCell(s.frame, s.cells.data(), 50, -1, 0);
    DrawCursor(s.frame, s.cells.data(), 50, 0, 50);
    for (const std::uint32_t p : s.frame) ASSERT_EQ(p, 0x123456u);
}

}  // namespace
}  // namespace kh
