// The title animation and the scrolling intro in process, watched at every pause.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/ProgramExit.h"
#include "console/OldConsole.h"
#include "game/Intro.h"
#include "game/ResetProgram.h"
#include "picture/Palette.h"
#include "picture/PictureState.h"
#include "tests/support/InProcess.h"
#include "tests/support/TestPictures.h"

namespace kh::test {
namespace {

// At every pause: which title tile stands at screen cell (25, 10), read from the two cells
// that name it, and how long the pause is.
struct TilePause {
    int k, r, ms;
    bool operator==(const TilePause&) const = default;
};

class Intro : public InProcessTest {
  protected:
    void SetUp() override {
        InProcessTest::SetUp();
        WriteTestPictures(dir_);
        Fresh();
    }
    // The program as start-up leaves it for the title: the pictures read, 80 x 50 in white.
    void Fresh() {
        ResetProgram();
        kuv = std::make_unique<BitMap>("GFX.PZX");
        Paletti("GFX.PZX");
        textmode(C4350);
        textattr(15);
        clrscr();
    }
    std::vector<TilePause> TilePauses() const {
        std::vector<TilePause> pauses;
        for (const Pause& p : Seen().Pauses())
            pauses.push_back({p.screen.Attr(25, 10) - 1, p.screen.Attr(26, 10) - 1, p.ms});
        return pauses;
    }
};

TEST_F(Intro, TheTitleShowsTheLastTileThenAllTwentyInOrder) {
    Keys("wait 60000\nkey x\n");
    TitleAnimation();
    std::vector<TilePause> want = {{9, 1, 500}};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 10; ++k) want.push_back({k, r, 200});
    want.push_back({9, 1, 500});
    EXPECT_EQ(TilePauses(), want);
    EXPECT_EQ(Now(), 5000u);
}

// A key stops the animation before its next tile; the closing wait follows, and the key is
// left waiting.
TEST_F(Intro, AKeyStopsTheTitleBeforeItsNextTile) {
    struct Case {
        int arrives;
        std::vector<TilePause> want;
    };
    const Case cases[] = {
        {0, {{9, 1, 500}, {9, 1, 500}}},
        {300, {{9, 1, 500}, {9, 1, 500}}},
        {500, {{9, 1, 500}, {9, 1, 500}}},
        {501, {{9, 1, 500}, {0, 0, 200}, {0, 0, 500}}},
        {2100,
         {{9, 1, 500},
          {0, 0, 200},
          {1, 0, 200},
          {2, 0, 200},
          {3, 0, 200},
          {4, 0, 200},
          {5, 0, 200},
          {6, 0, 200},
          {7, 0, 200},
          {7, 0, 500}}},  // tile 8 was due at 2100
    };
    for (const Case& c : cases) {
        Keys("wait " + std::to_string(c.arrives) + "\nkey x\n");
        TitleAnimation();
        EXPECT_EQ(TilePauses(), c.want) << c.arrives;
        EXPECT_TRUE(kbhit()) << c.arrives;
        EXPECT_EQ(getch(), 'x') << c.arrives;
    }
}

// Eight lines of twenty frames at 100 ms, then frames 100, 98, 96 ... ms apart until a key
// is waiting; the key is left for the caller.
TEST_F(Intro, TheLandscapeSpeedsUpOnTheLastLineUntilAKey) {
    struct Case {
        int arrives;
        int frames;
        int wena;
    };
    const Case cases[] = {
        {16000, 160, 100},
        {16000 + 100 + 98 + 96, 163, 94},
        {16000 + 2550 + 5000, -1, 0},  // long after the pause reached 0
    };
    for (const Case& c : cases) {
        Fresh();
        Keys("wait " + std::to_string(c.arrives) + "\nkey x\n");
        ScrollIntro();
        EXPECT_EQ(Wena, c.wena) << c.arrives;
        if (c.frames >= 0) {
            EXPECT_EQ(Seen().Pauses().size(), static_cast<std::size_t>(c.frames)) << c.arrives;
            EXPECT_EQ(pan, c.frames % 241) << c.arrives;
            EXPECT_EQ(pan2, c.frames % 161) << c.arrives;
        }
        for (std::size_t f = 0; f < Seen().Pauses().size(); ++f) {
            const int want = f < 160 ? 100 : 100 - 2 * static_cast<int>(f - 160);
            if (want <= 0) break;
            EXPECT_EQ(Seen().Pauses()[f].ms, want) << c.arrives << " frame " << f;
        }
        EXPECT_EQ(getch(), 'x') << c.arrives;
        // The last line in the 51-column window on row 48.
        std::string row;
        for (int col = 14; col < 65; ++col) row += static_cast<char>(Char(col, 47));
        EXPECT_EQ(row, "                Odottelen nappija.                 ") << c.arrives;
    }
}

}  // namespace
}  // namespace kh::test
