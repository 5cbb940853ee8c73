// Pictures on the screen: the blit's offset arithmetic and cuts, the scroller's layers,
// positions and pause, and the console state both leave alone.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/keyscript/KeyScript.h"
#include "game/ResetProgram.h"
#include "picture/BitMap.h"
#include "picture/PictureState.h"
#include "picture/PzxCodec.h"
#include "picture/Scroller.h"
#include "tests/picture/PictureFiles.h"

namespace kh::test {
namespace {

// The main sheet: rows 160..199 are the near layer (with holes of 0), rows 120..159 the far
// layer (with a few 0s of its own), everything else a plain ramp.
int SheetPixel(int x, int y) {
    if (y >= 160) return (x + y) % 5 == 0 ? 0 : 100 + (x * 3 + y) % 100;
    if (y >= 120) return (x * 7 + y) % 11 == 0 ? 0 : 1 + (x + 2 * y) % 98;
    return (x + 2 * y) % 250;
}

constexpr std::uint8_t kUntouched = 0xEE;

std::uint8_t AttrOf(int p) {
    return static_cast<std::uint8_t>(p ^ 0x5A);
}

class BlitTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        WorkDir dir;
        dir.Write("TINY.PZX",
                  pzx::EncodePzx(4, 3, Of({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), RampPalette()));
        tiny = std::make_unique<BitMap>("TINY.PZX");
    }
    static void TearDownTestSuite() { tiny.reset(); }
    // The sheet is the program's own `kuv`, which the scroller reads and the reset releases.
    void SetUp() override {
        ResetProgram();
        {
            WorkDir dir;
            Bytes pixels;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x)
                    pixels.push_back(static_cast<std::uint8_t>(SheetPixel(x, y)));
            dir.Write("GFX.PZX", pzx::EncodePzx(320, 200, pixels, RampPalette()));
            kuv = std::make_unique<BitMap>("GFX.PZX");
        }
        sheet = kuv.get();
        textmode(C4350);
        for (int p = 0; p < 256; ++p) {
            Merkki[p] = static_cast<unsigned char>(p);
            Vari[p] = AttrOf(p);
        }
        TablesChanged();
        std::memset(ruutu, kUntouched, kScreenBytes);
        Wena = 0;
    }
    void TearDown() override { ResetProgram(); }

    static bool Untouched(int c, int r) {
        return ruutu[r * kRowBytes + 2 * c] == kUntouched &&
               ruutu[r * kRowBytes + 2 * c + 1] == kUntouched;
    }
    // The cell shows palette index p.
    static bool Shows(int c, int r, int p) {
        return ruutu[r * kRowBytes + 2 * c] == p && ruutu[r * kRowBytes + 2 * c + 1] == AttrOf(p);
    }

    const BitMap* sheet = nullptr;
    static std::unique_ptr<BitMap> tiny;
};
std::unique_ptr<BitMap> BlitTest::tiny;

TEST_F(BlitTest, ChartBackgroundFillsTheWholeScreen) {
    sheet->Ruudulle(240, 60, 0, 0, 80, 50);
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 80; ++c)
            ASSERT_TRUE(Shows(c, r, SheetPixel(240 + c, 60 + r))) << c << "," << r;
}

// Blits keep the cells they make, until the character and colour tables change.
TEST_F(BlitTest, CellsFollowTheTablesInForce) {
    sheet->Ruudulle(0, 0, 0, 0, 10, 2);
    for (int p = 0; p < 256; ++p) {
        Merkki[p] = static_cast<unsigned char>(255 - p);
        Vari[p] = static_cast<unsigned char>(p);
    }
    TablesChanged();
    sheet->Ruudulle(0, 0, 0, 0, 10, 2);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 10; ++c) {
            const int p = SheetPixel(c, r);
            EXPECT_EQ(ruutu[r * kRowBytes + 2 * c], 255 - p) << c << "," << r;
            EXPECT_EQ(ruutu[r * kRowBytes + 2 * c + 1], p) << c << "," << r;
        }
    }
}

TEST_F(BlitTest, RectangleLandsAtItsCellAndNowhereElse) {
    sheet->Ruudulle(160, 110, 25, 30, 30, 20);
    for (int r = 0; r < 50; ++r) {
        for (int c = 0; c < 80; ++c) {
            if (c >= 25 && c < 55 && r >= 30 && r < 50)
                ASSERT_TRUE(Shows(c, r, SheetPixel(160 + c - 25, 110 + r - 30))) << c << "," << r;
            else
                ASSERT_TRUE(Untouched(c, r)) << c << "," << r;
        }
    }
}

TEST_F(BlitTest, RowPastColumn79GoesOnInTheNextScreenRow) {
    sheet->Ruudulle(0, 0, 75, 3, 10, 2);
    for (int k = 0; k < 10; ++k) {
        // Row 0 of the rectangle: columns 75..79 of row 3, then 0..4 of row 4.
        ASSERT_TRUE(Shows((75 + k) % 80, 3 + (75 + k) / 80, SheetPixel(k, 0))) << k;
        // Row 1 starts 160 bytes after row 0 started.
        ASSERT_TRUE(Shows((75 + k) % 80, 4 + (75 + k) / 80, SheetPixel(k, 1))) << k;
    }
    EXPECT_TRUE(Untouched(74, 3));
    EXPECT_TRUE(Untouched(5, 5));
}

TEST_F(BlitTest, ZeroOrNegativeSizeWritesNothing) {
    const std::int16_t sizes[][2] = {{0, 50}, {80, 0}, {0, 0}, {-1, 5}, {5, -1}, {-32768, -32768}};
    for (const auto& s : sizes) sheet->Ruudulle(0, 0, 0, 0, s[0], s[1]);
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_TRUE(Untouched(c, r)) << c << "," << r;
}

struct CutCase {
    const char* what;
    bool tinyPicture;
    std::int16_t bmpx, bmpy, bfrx, bfry, x, y;
    // The cells written, with the picture pixel each must show (x, y in the picture).
    std::vector<std::array<int, 4>> cells;
};

TEST_F(BlitTest, CallsReachingOutsideEitherBufferAreCut) {
    const CutCase cases[] = {
        {"past the last screen row",
         false,
         0,
         0,
         70,
         49,
         20,
         1,
         {{70, 49, 0, 0},
          {71, 49, 1, 0},
          {72, 49, 2, 0},
          {73, 49, 3, 0},
          {74, 49, 4, 0},
          {75, 49, 5, 0},
          {76, 49, 6, 0},
          {77, 49, 7, 0},
          {78, 49, 8, 0},
          {79, 49, 9, 0}}},
        {"below the screen", false, 0, 0, 0, 50, 5, 5, {}},
        {"before the screen start, left", false, 0, 0, -3, 0, 5, 1, {{0, 0, 3, 0}, {1, 0, 4, 0}}},
        {"before the screen start, above", false, 0, 0, 0, -1, 2, 2, {{0, 0, 0, 1}, {1, 0, 1, 1}}},
        {"past the last pixel", false, 318, 199, 0, 0, 4, 1, {{0, 0, 318, 199}, {1, 0, 319, 199}}},
        {"rows below the picture", false, 0, 204, 0, 0, 3, 1, {}},
        // The row index is 16-bit: 205 * 320 = 65,600 is pixel 64.
        {"row index wraps at 65536", false, 0, 205, 0, 0, 2, 1, {{0, 0, 64, 0}, {1, 0, 65, 0}}},
        {"column before the picture", false, -1, 0, 0, 0, 2, 1, {{1, 0, 0, 0}}},
        // 204 * 320 + 250 = 65,530: six cells past the last pixel, then pixels 0..3.
        {"a row that wraps part way",
         false,
         250,
         204,
         0,
         0,
         10,
         1,
         {{6, 0, 0, 0}, {7, 0, 1, 0}, {8, 0, 2, 0}, {9, 0, 3, 0}}},
        {"small picture, right and bottom", true, 2, 2, 0, 0, 4, 2, {{0, 0, 2, 2}, {1, 0, 3, 2}}},
    };
    for (const CutCase& c : cases) {
        std::memset(ruutu, kUntouched, kScreenBytes);
        const BitMap* b = c.tinyPicture ? tiny.get() : sheet;
        b->Ruudulle(c.bmpx, c.bmpy, c.bfrx, c.bfry, c.x, c.y);
        int written = 0;
        for (int r = 0; r < 50; ++r)
            for (int col = 0; col < 80; ++col) written += Untouched(col, r) ? 0 : 1;
        EXPECT_EQ(written, static_cast<int>(c.cells.size())) << c.what;
        for (const auto& cell : c.cells) {
            const int p = c.tinyPicture ? cell[3] * 4 + cell[2] : SheetPixel(cell[2], cell[3]);
            EXPECT_TRUE(Shows(cell[0], cell[1], p))
                << c.what << ": cell " << cell[0] << "," << cell[1];
        }
    }
}

TEST_F(BlitTest, HugeRectangleEndsAsAnOrdinaryScreenful) {
    // Each row starts 160 bytes on and covers the rest of the screen memory, so every cell
    // keeps what the last row over it wrote: screen row r shows picture row r.
    sheet->Ruudulle(0, 0, 0, 0, 32767, 32767);
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_TRUE(Shows(c, r, SheetPixel(c, r))) << c << "," << r;
}

// What the scroller shows at (column j, row i) for the given positions.
int ScrollerPixel(int j, int i, int near, int farStart) {
    const int f = SheetPixel(near + j, 160 + i);
    return f != 0 ? f : SheetPixel(farStart + j, 120 + i);
}

void ExpectFrame(int near, int farStart, int rows = 40) {
    for (int i = 0; i < 50; ++i) {
        for (int j = 0; j < 80; ++j) {
            if (i < rows) {
                ASSERT_TRUE(ruutu[i * kRowBytes + 2 * j] == ScrollerPixel(j, i, near, farStart) &&
                            ruutu[i * kRowBytes + 2 * j + 1] ==
                                AttrOf(ScrollerPixel(j, i, near, farStart)))
                    << j << "," << i;
            } else {
                ASSERT_EQ(ruutu[i * kRowBytes + 2 * j], kUntouched) << j << "," << i;
            }
        }
    }
}

TEST_F(BlitTest, PanDrawsBothLayersWithZeroTransparent) {
    pan = 17;
    pan2 = 33;
    Pan();
    ExpectFrame(17, 16);
    EXPECT_EQ(pan, 18);
    EXPECT_EQ(pan2, 34);
    // Somewhere a hole of the near layer meets a 0 of the far one: that cell shows index 0.
    bool zeroOverZero = false;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 80; ++j) zeroOverZero |= ScrollerPixel(j, i, 17, 16) == 0;
    EXPECT_TRUE(zeroOverZero);
}

TEST_F(BlitTest, PanWrapsAt240And160) {
    pan = 240;
    pan2 = 160;
    Pan();
    ExpectFrame(240, 80);
    EXPECT_EQ(pan, 0);
    EXPECT_EQ(pan2, 0);

    pan = 239;
    pan2 = 159;
    Pan();
    EXPECT_EQ(pan, 240);
    EXPECT_EQ(pan2, 160);
}

TEST_F(BlitTest, PanCyclesThrough241And161Positions) {
    for (int k = 0; k < 241; ++k) Pan();
    EXPECT_EQ(pan, 0);
    EXPECT_EQ(pan2, 80);  // 241 = 161 + 80
    for (int k = 0; k < 81; ++k) Pan();
    EXPECT_EQ(pan, 81);
    EXPECT_EQ(pan2, 0);
}

TEST_F(BlitTest, PanDoesNothingWhileAKeyWaits) {
    headless::HeadlessFrontend frontend(ParseKeyScript("key a\n").script);
    AttachFrontend(&frontend);
    Wena = 100;
    pan = 5;
    pan2 = 7;
    for (int k = 0; k < 5; ++k) Pan();
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_TRUE(Untouched(c, r)) << c << "," << r;
    EXPECT_EQ(pan, 5);
    EXPECT_EQ(pan2, 7);
    EXPECT_EQ(frontend.Now(), 0u);
    // The key is still there for its reader.
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 'a');
}

TEST_F(BlitTest, PanPausesWenaMillisecondsOnlyWhenPositive) {
    headless::HeadlessFrontend frontend(ParseKeyScript("wait 1000000\nkey a\n").script);
    AttachFrontend(&frontend);
    const struct {
        std::int16_t wena;
        std::uint64_t pause;
    } cases[] = {{100, 100}, {1, 1}, {0, 0}, {-5, 0}};
    int position = 0;
    for (const auto& c : cases) {
        Wena = c.wena;
        const std::uint64_t before = frontend.Now();
        std::memset(ruutu, kUntouched, kScreenBytes);
        ScreenWritten(0, kScreenBytes);
        Pan();
        EXPECT_EQ(frontend.Now() - before, c.pause) << c.wena;
        ExpectFrame(position, position / 2);
        ++position;
        EXPECT_EQ(pan, position);
    }
}

TEST_F(BlitTest, PanOnASheetTooSmallDrawsOnlyWhatItHas) {
    WorkDir dir;
    Bytes pixels;
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 320; ++x) pixels.push_back(static_cast<std::uint8_t>(SheetPixel(x, y)));
    dir.Write("SHORT.PZX", pzx::EncodePzx(320, 170, pixels, RampPalette()));
    kuv = std::make_unique<BitMap>("SHORT.PZX");
    pan = 240;
    pan2 = 160;
    Pan();
    ExpectFrame(240, 80, 10);  // near rows 160..169 exist, the rest of the frame does not
    EXPECT_EQ(pan, 0);
}

TEST_F(BlitTest, CursorWindowAndAttributeStayAsTheyWere) {
    window(5, 5, 30, 20);
    gotoxy(3, 4);
    textattr(0x1E);
    text_info before;
    gettextinfo(&before);
    sheet->Ruudulle(240, 60, 0, 0, 80, 50);
    Pan();
    text_info after;
    gettextinfo(&after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    // The picture ignored the window: the cell outside it holds the picture too.
    EXPECT_TRUE(Shows(0, 49, SheetPixel(240, 109)));
}

}  // namespace
}  // namespace kh::test
