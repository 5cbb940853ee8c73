// The painter on the game's own frames: after every frame a terminal shows exactly the cells,
// with the screen centred on black in a larger terminal; and the bytes stay near the least any
// change-only renderer needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "bench/GameFrames.h"
#include "bench/TerminalBound.h"
#include "console/cp437.h"
#include "frontends/terminal/Glyphs.h"
#include "frontends/terminal/Painter.h"
#include "tests/frontends/terminal/VtScreen.h"

namespace kh::terminal {
namespace {

using bench::Frame;
using test::VtCell;
using test::VtScreen;

// The frames are played once, on the first call, and kept for every later test. They are played
// from KH_DATA_DIR and the old directory is restored afterwards. A failed run is kept as an empty
// list, so each test that uses the frames checks for that itself before it starts.
const std::vector<Frame>& GameFrames() {
    static const std::vector<Frame> frames = [] {
        std::setlocale(LC_ALL, "C.UTF-8");
        char here[4096];
        const bool remembered = getcwd(here, sizeof here) != nullptr;
        std::vector<Frame> f;
        std::string error;
        if (chdir(KH_DATA_DIR) == 0) f = bench::PlayFrames(error);
        // Without the way back, later code would run in the wrong directory, so the frames are
        // dropped and the check below fails.
        if (remembered && chdir(here) != 0) f.clear();
        EXPECT_FALSE(f.empty()) << error;
        return f;
    }();
    return frames;
}

// What a test needs to paint for one terminal type. The order of construction matters: the codes
// give the number of colours and pairs, the scheme is chosen from those, and the looks are built
// from the scheme.
struct Terminal {
    TerminalCodes codes;
    ColorScheme scheme;
    std::unique_ptr<CellLooks> looks;

    explicit Terminal(const char* type) {
        // A constructor cannot use ASSERT, so an unknown type is reported here but the
        // construction goes on.
        EXPECT_TRUE(TerminalCodes::ForType(type, codes)) << type;
        scheme = ColorScheme::For(codes.colours, codes.pairs);
        looks = std::make_unique<CellLooks>(scheme, GlyphTable(GlyphSet::Unicode));
    }
};

// The first cell that differs from what the frame says, as text; empty when none does.
std::string Mismatch(const VtScreen& vt, const Frame& f, const ColorScheme& scheme, int top,
                     int left, int lines, int columns) {
    // The scheme's answers are looked up once per call, not once per cell. An attribute has four
    // bits of foreground but three of background, hence 16 and 8.
    int foregrounds[16], backgrounds[8];
    bool bold[16];
    for (int i = 0; i < 16; ++i) {
        foregrounds[i] = scheme.Foreground(i);
        bold[i] = scheme.BoldFor(i);
        if (i < 8) backgrounds[i] = scheme.Background(i);
    }
    const int black = backgrounds[0];
    for (int r = 0; r < lines; ++r) {
        for (int c = 0; c < columns; ++c) {
            const VtCell& got = vt.At(r, c);
            // The place within the game's screen, negative above it or to its left. With top 3 and
            // left 10, terminal cell (3, 10) is game cell (0, 0).
            const int gr = r - top, gc = c - left;
            const char* wrong = nullptr;
            // A space shows no foreground, so that is not compared here; reverse is, since it
            // would show the foreground as the background.
            if (gr < 0 || gr >= f.rows || gc < 0 || gc >= kScreenColumns) {
                if (got.character != U' ' || got.background != black || got.reverse)
                    wrong = "the margin is not black";
            } else {
                const std::uint8_t code = f.cells[CellOffset(gr, gc)];
                const std::uint8_t attribute = f.cells[CellOffset(gr, gc) + 1];
                const char32_t want = cp437::kToUnicode[code];
                const bool blank = want == U' ' || want == U'\0';
                // Attribute 0x4E gives foreground 14 and background 4; the mask on the background
                // drops the top bit.
                const int foreground = foregrounds[attribute & 15];
                // A solid block hides the font's gaps on a background of its own colour.
                const int background =
                    want == U'\u2588' ? foreground : backgrounds[(attribute >> 4) & 7];
                // ... or is a space on that colour.
                const bool solidSpace = want == U'\u2588' && got.character == U' ';
                // A blank or a solid block may arrive as a space; every other character must match
                // exactly.
                if (got.character != want && !((blank || solidSpace) && got.character == U' ')) {
                    wrong = "wrong character";
                } else if (got.background != background) {
                    // The background is checked for spaces too, since it is all they show.
                    wrong = "wrong background";
                } else if (!blank && !solidSpace &&
                           (got.foreground != foreground || got.bold != bold[attribute & 15])) {
                    wrong = "wrong foreground";
                }
            }
            if (wrong)
                return "row " + std::to_string(r) + " column " + std::to_string(c) + ": " + wrong;
        }
    }
    // A hidden cursor may stand anywhere, so its place counts only while it is visible.
    if (f.cursorVisible != vt.CursorVisible()) return "cursor visibility";
    if (f.cursorVisible &&
        (vt.CursorRow() != top + f.cursorRow || vt.CursorColumn() != left + f.cursorColumn))
        return "cursor place";
    return {};
}

struct Size {
    int lines, columns;
};

class PainterOnGameFrames : public ::testing::TestWithParam<std::tuple<const char*, Size>> {};

// One painter and one screen live through the whole run. Each frame is thus checked on top of what
// the earlier ones left, which also catches a painter whose idea of the screen has drifted from
// the terminal's.
TEST_P(PainterOnGameFrames, TheTerminalShowsEveryFrameExactly) {
    const auto [type, size] = GetParam();
    const Terminal s(type);
    Painter painter(s.codes, *s.looks);
    painter.Resize(size.lines, size.columns);
    VtScreen vt(size.lines, size.columns);
    const std::vector<Frame>& frames = GameFrames();
    ASSERT_FALSE(frames.empty());
    std::string out;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        out.clear();
        painter.Paint(frames[i].View(), out);
        vt.Feed(out);
        // The frame's own row count decides the centring, so it is worked out per frame. An odd
        // remainder goes below and to the right: 50 rows in 57 lines leave 3 above and 4 below.
        const int top = (size.lines - frames[i].rows) / 2;
        const int left = (size.columns - kScreenColumns) / 2;
        const std::string wrong =
            Mismatch(vt, frames[i], s.scheme, top, left, size.lines, size.columns);
        // The first bad frame ends the test, because the following ones would start from a wrong
        // screen.
        ASSERT_EQ(wrong, "") << type << " frame " << i;
    }
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(vt.Unknown().empty()) << vt.Unknown().front();
}

INSTANTIATE_TEST_SUITE_P(TermsAndSizes, PainterOnGameFrames,
                         ::testing::Values(std::make_tuple("xterm-256color", Size{50, 80}),
                                           std::make_tuple("xterm", Size{50, 80}),
                                           std::make_tuple("xterm-256color", Size{57, 101}),
                                           std::make_tuple("xterm", Size{61, 132})),
                         [](const auto& p) {
                             // GoogleTest allows only letters, digits and underscores here:
                             // "xterm-256color" with 50 lines of 80 columns becomes
                             // "xterm_256color_80x50".
                             std::string name = std::get<0>(p.param);
                             name += "_" + std::to_string(std::get<1>(p.param).columns) + "x" +
                                     std::to_string(std::get<1>(p.param).lines);
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// Takes a copy, so the caller's order survives the sort. An even count gives the upper of the two
// middle values: 1, 2, 3, 4 gives 3.
std::size_t Median(std::vector<std::size_t> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// For 30 values this is index 27, the 28th smallest; an empty list gives 0.
std::size_t Ninetieth(std::vector<std::size_t> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 9 / 10)];
}

class PainterBytes : public ::testing::TestWithParam<const char*> {};

// The painter and the bound get the same frames in the same order, and their sizes are stored by
// frame number. The lists of kinds hold such numbers, so they pick matching entries from both.
TEST_P(PainterBytes, EachKindOfFrameWithinAFifthOfTheLeast) {
    const Terminal s(GetParam());
    Painter painter(s.codes, *s.looks);
    painter.Resize(kTallScreenRows, kScreenColumns);
    const auto glyphs = GlyphBytes(GlyphTable(GlyphSet::Unicode));
    // The bound gets its glyphs from the same table as the painter's looks, so both pay the same
    // for a character.
    bench::TerminalBound least(s.codes, s.scheme, {glyphs.begin(), glyphs.end()});
    std::string leastBytes;
    const std::vector<Frame>& frames = GameFrames();
    ASSERT_FALSE(frames.empty());
    std::vector<std::size_t> sent, bound;
    std::string out;
    for (const Frame& f : frames) {
        out.clear();
        painter.Paint(f.View(), out);
        sent.push_back(out.size());
        leastBytes.clear();
        least.Frame(f.View(), leastBytes);
        bound.push_back(leastBytes.size());
    }
    const bench::FrameKinds kinds = bench::SortFrames(frames);
    struct Kind {
        const char* name;
        const std::vector<std::size_t>& frames;
        std::size_t fewest;  // frames of the kind the run must give
    };
    for (const Kind& k : {Kind{"intro", kinds.intro, 30}, Kind{"number prompt", kinds.prompt, 30},
                          Kind{"recording", kinds.recording, 60}}) {
        // Too few frames would make the median and the 90th percentile mean little.
        ASSERT_GE(k.frames.size(), k.fewest) << k.name;
        std::vector<std::size_t> a, b;
        for (std::size_t i : k.frames) {
            a.push_back(sent[i]);
            b.push_back(bound[i]);
        }
        EXPECT_GT(Median(b), 100u) << k.name << ": frames that change next to nothing";
        // At most 1.2 times the bound, in whole numbers: a bound of 500 bytes allows 600.
        EXPECT_LE(Median(a) * 5, Median(b) * 6) << k.name << " median";
        EXPECT_LE(Ninetieth(a) * 5, Ninetieth(b) * 6) << k.name << " 90th percentile";
    }
    // A tick that changes one cell next to the last one written is its glyph alone.
    ASSERT_GE(kinds.oneCell.size(), 5u);
    std::vector<std::size_t> one;
    for (std::size_t i : kinds.oneCell) one.push_back(sent[i]);
    EXPECT_LE(Median(one), 10u);
    // No single tick may exceed 10 bytes unless the bound itself does, so one costly frame cannot
    // hide behind the median.
    for (std::size_t i : kinds.oneCell) EXPECT_LE(sent[i], std::max<std::size_t>(bound[i], 10));
}

INSTANTIATE_TEST_SUITE_P(Terms, PainterBytes,
                         ::testing::Values("xterm-256color", "xterm", "screen-256color",
                                           "tmux-256color", "linux"),
                         [](const auto& p) {
                             std::string name = p.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST(TerminalCodes, MergesTwoColoursOfTheStandardForm) {
    TerminalCodes xterm, full;
    ASSERT_TRUE(TerminalCodes::ForType("xterm", xterm));
    ASSERT_TRUE(TerminalCodes::ForType("xterm-256color", full));
    // Foreground 1 and background 2 become 31 and 42 in one sequence, not two.
    EXPECT_EQ(xterm.Colours(1, 2), "\x1b[31;42m");
    EXPECT_EQ(full.Colours(124, 16), "\x1b[38;5;124;48;5;16m");
    // Move counts from 0, the terminal from 1.
    EXPECT_EQ(full.Move(0, 0), "\x1b[1;1H");
    TerminalCodes none;
    EXPECT_FALSE(TerminalCodes::ForType("no-such-terminal", none));
}

// The cases build on each other: the bytes expected for one depend on the cursor and colours the
// one before left behind, so their order matters.
TEST(Painter, OneChangedCellCostsItsMoveColourAndGlyphOnly) {
    const Terminal s("xterm-256color");
    Painter painter(s.codes, *s.looks);
    painter.Resize(kTallScreenRows, kScreenColumns);
    std::vector<std::uint8_t> cells(kScreenBytes, 0);
    // The odd bytes are the attributes; the characters stay 0, which shows as blank.
    for (std::size_t i = 1; i < cells.size(); i += 2) cells[i] = 0x07;
    // The view points into the vector, so later edits to the cells are seen by the next paint; the
    // vector must not be resized meanwhile.
    ScreenView view{cells.data(), kTallScreenRows, 0, 0, false, false, {}};
    std::string out;
    // This first paint only sets the starting screen; its bytes are thrown away.
    painter.Paint(view, out);
    struct Case {
        int row, column;
        std::uint8_t code, attribute;
        std::string bytes;
    };
    // After 'C' the cursor is at column 14, so 'D' at 30 is 16 further on, and that move takes 5
    // bytes where an absolute one takes 8.
    const Case cases[] = {
        {10, 10, 'A', 0x07, "\x1b[11;11H\x1b[38;5;248mA"},  // first the grey that spaces lacked
        {10, 11, 'B', 0x07, "B"},                           // the next cell: no move
        {10, 13, 'C', 0x07, " C"},               // a blank in the same look is shorter than a move
        {10, 30, 'D', 0x07, "\x1b[16CD"},        // far to the right: a relative move
        {10, 31, ' ', 0x17, "\x1b[48;5;19m "},   // a space sets only its background
        {10, 32, 219, 0x4E, "\x1b[48;5;227m "},  // a block: a space on its colour
    };
    for (const Case& c : cases) {
        cells[CellOffset(c.row, c.column)] = c.code;
        cells[CellOffset(c.row, c.column) + 1] = c.attribute;
        out.clear();
        painter.Paint(view, out);
        EXPECT_EQ(out, c.bytes) << c.row << "," << c.column;
    }
}

}  // namespace
}  // namespace kh::terminal
