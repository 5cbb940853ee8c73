// The score screen at start-up, as the real program draws it from "SCORES.DAT": the box and
// its rows, the band of random characters around it, the background picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Draws.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScoreFiles.h"
#include "tests/support/ScreenCells.h"
#include "tests/support/TestPictures.h"

namespace kh::test {
namespace {

constexpr int kOutOfKeys = 3;
// The box: screen columns 23..56 and rows 16..35 (1-based), here 0-based.
constexpr int kBoxLeft = 22, kBoxTop = 15, kBoxWidth = 34, kBoxRows = 20;

std::string MoneyOnly(const std::string& money) {
    return BoxLine(0, "", money).replace(0, 26, std::string(26, ' '));
}
std::string NumberOnly(int number, const std::string& cp437Name) {
    std::string s = BoxLine(number, cp437Name, "");
    return s;
}
const std::string kEmptyRow(kBoxWidth, ' ');

// The ten entries on every second row, nothing between them.
std::vector<std::string> Regular(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<std::string> box(kBoxRows, kEmptyRow);
    for (std::size_t k = 0; k < rows.size(); ++k)
        box[2 * k] = BoxLine(static_cast<int>(k) + 1, rows[k].first, rows[k].second);
    return box;
}

RunResult ScoreScreen(const ScratchDir& dir, int seed = 1) {
    return RunProgram(dir, "seed " + std::to_string(seed) + "\nkey n\nkey n\n");
}

void ExpectBox(const RunResult& r, const std::vector<std::string>& box, const char* what) {
    ASSERT_EQ(r.status, kOutOfKeys) << what;
    ASSERT_EQ(r.cells.size(), 50u * 160) << what;
    for (int row = 0; row < kBoxRows; ++row) {
        EXPECT_EQ(Cells(r, kBoxTop + row, kBoxLeft, kBoxLeft + kBoxWidth),
                  box[static_cast<std::size_t>(row)])
            << what << ", box row " << row + 1;
        for (int col = kBoxLeft; col < kBoxLeft + kBoxWidth; ++col)
            EXPECT_EQ(r.Attr(col, kBoxTop + row), 15) << what << " " << col << "," << row;
    }
}

TEST(ScoreScreen, TheTableAsTheFileLeftIt) {
    const std::string dflt = Cp(" - Ei Yksikään -");
    std::vector<std::pair<std::string, std::string>> defaults(10, {dflt, "0"});
    std::vector<std::pair<std::string, std::string>> empties(10, {"", "0"});
    std::vector<std::pair<std::string, std::string>> thirty = empties;
    thirty[0] = {Cp("Ensimmäinen"), "12345"};
    thirty[1] = {"Tokana", "0"};
    std::vector<std::pair<std::string, std::string>> odd = empties;
    odd[0] = {"100% %s %i %%", "5000"};
    odd[1] = {"abcdefghijklmnopqrs", "777"};  // 19 characters: the money follows without a gap
    odd[2] = {"", "-42"};

    std::string oddFile =
        ScoreRecord(odd[0].first, 5000) + ScoreRecord(odd[1].first, 777) + ScoreRecord("", -42);
    oddFile += std::string(240 - oddFile.size(), '\0');

    struct Case {
        const char* what;
        bool file;
        std::string bytes;
        std::vector<std::string> box;
    };
    const Case cases[] = {
        {"no file", false, "", Regular(defaults)},
        {"empty file", true, "", Regular(empties)},
        {"30 bytes", true, ScoreRecord(Cp("Ensimmäinen"), 12345) + "Tokana", Regular(thirty)},
        {"names as they stand", true, oddFile, Regular(odd)},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        WriteTestPictures(dir);
        if (c.file) dir.Write("SCORES.DAT", c.bytes);
        ExpectBox(ScoreScreen(dir), c.box, c.what);
    }
}

// A name that fills all 20 bytes shows those 20 and nothing of the money or the next record:
// reading on would run past the box edge and wrap into the row below.
TEST(ScoreScreen, ANameWithoutATerminatorShowsItsTwentyBytes) {
    ScratchDir dir;
    WriteTestPictures(dir);
    std::string file = ScoreRecord("ABCDEFGHIJKLMNOPQRST", -1) + ScoreRecord("Toinen", 5);
    file += std::string(240 - file.size(), '\0');
    dir.Write("SCORES.DAT", file);
    std::vector<std::string> box = Regular({{"ABCDEFGHIJKLMNOPQRST", "-1"},
                                            {"Toinen", "5"},
                                            {"", "0"},
                                            {"", "0"},
                                            {"", "0"},
                                            {"", "0"},
                                            {"", "0"},
                                            {"", "0"},
                                            {"", "0"},
                                            {"", "0"}});
    ExpectBox(ScoreScreen(dir), box, "20-byte name");
}

// Eight characters of money reach the box edge: the cursor wraps, and the next entry's number
// and name come one row lower while its money keeps its own row. Seven characters do not.
TEST(ScoreScreen, EightCharactersOfMoneyPushTheNextEntryDown) {
    ScratchDir dir;
    WriteTestPictures(dir);
    const std::vector<std::pair<std::string, std::int32_t>> entries = {
        {"Iso", 10000000},
        {"Kakkonen", 500},
        {"Kolmas", 9999999},
        {Cp("Neljäs"), 400},
        {"Miinus", -1000000},
        {"Kuudes", 300},
        {"Pieni", -999999},
        {"x", 0},
        {"y", 0},
        {"Viimeinen", 99999999},
    };
    std::string file;
    for (const auto& [name, money] : entries) file += ScoreRecord(name, money);
    dir.Write("SCORES.DAT", file);
    std::vector<std::string> box(kBoxRows, kEmptyRow);
    box[0] = BoxLine(1, "Iso", "10000000");
    box[2] = MoneyOnly("500");
    box[3] = NumberOnly(2, "Kakkonen");
    box[4] = BoxLine(3, "Kolmas", "9999999");
    box[6] = BoxLine(4, Cp("Neljäs"), "400");
    box[8] = BoxLine(5, "Miinus", "-1000000");
    box[10] = MoneyOnly("300");
    box[11] = NumberOnly(6, "Kuudes");
    box[12] = BoxLine(7, "Pieni", "-999999");
    box[14] = BoxLine(8, "x", "0");
    box[16] = BoxLine(9, "y", "0");
    box[18] = BoxLine(10, "Viimeinen", "99999999");  // the wrap has nowhere to show
    ExpectBox(ScoreScreen(dir), box, "wrapping money");
}

// The band: the first draws after seeding (nothing draws before it), one attribute and one
// character per cell, characters the console would act on drawn again; it shows around the
// box. Outside it the background picture; row 50 is not drawn.
TEST(ScoreScreen, ARandomBandAroundTheBoxOverTheBackground) {
    for (int seed : {1, 4242}) {
        ScratchDir dir;
        WriteTestPictures(dir);
        const RunResult r = ScoreScreen(dir, seed);
        ASSERT_EQ(r.status, kOutOfKeys);
        ASSERT_EQ(r.cells.size(), 50u * 160);

        // Band cells, 0-based screen columns 20..57 and rows 13..36.
        std::vector<int> bandChar(80 * 50, -1), bandAttr(80 * 50, -1);
        Draws d{static_cast<std::uint32_t>(seed)};
        for (int i = 0; i < 912; ++i) {
            const int attr = d.Next(128);
            int c = 0;
            do {
                c = d.Next(256);
            } while (c == 0 || c == 10 || c == 13 || c == 8 || c == 9 || c == 7);
            const int at = (13 + i / 38) * 80 + 20 + i % 38;
            bandChar[at] = c;
            bandAttr[at] = attr;
        }
        int wrongBand = 0, wrongBackground = 0;
        for (int row = 0; row < 49; ++row) {
            for (int col = 0; col < 80; ++col) {
                const bool box = col >= kBoxLeft && col < kBoxLeft + kBoxWidth && row >= kBoxTop &&
                                 row < kBoxTop + kBoxRows;
                if (box) continue;
                const int at = row * 80 + col;
                if (bandChar[at] >= 0) {
                    wrongBand +=
                        r.Char(col, row) != bandChar[at] || r.Attr(col, row) != bandAttr[at];
                } else {
                    const std::uint8_t p = GfxPixel(240 + col, 110 + row);
                    wrongBackground +=
                        r.Char(col, row) != kPixelChar || r.Attr(col, row) != PixelAttr(p);
                }
            }
        }
        EXPECT_EQ(wrongBand, 0) << "seed " << seed;
        EXPECT_EQ(wrongBackground, 0) << "seed " << seed;
        EXPECT_EQ(Cells(r, 49), std::string(80, ' ')) << "seed " << seed;
        EXPECT_EQ(r.Attr(0, 49), 7) << "seed " << seed;
    }
}

}  // namespace
}  // namespace kh::test
