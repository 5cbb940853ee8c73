// The one reset of the program: every program-wide value back as at start-up, so that a
// second whole program in the same process plays exactly as the first.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/ProgramExit.h"
#include "common/random.h"
#include "console/ConsoleEngine.h"
#include "console/Language.h"
#include "console/OldConsole.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/keyscript/KeyScript.h"
#include "game/KysyNumero.h"
#include "game/Main.h"
#include "game/ResetProgram.h"
#include "game/state.h"
#include "picture/PictureState.h"
#include "picture/PzxCodec.h"
#include "scores/ScoreTable.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestPictures.h"

namespace kh::test {
namespace {

// Every screen the program showed, whole, and when.
class Recorder final : public Frontend {
  public:
    explicit Recorder(std::string_view script) : inner_(ParseKeyScript(script).script) {}
    void Show(const ScreenView& view) override {
        shows.push_back({inner_.Now(), view.rows,
                         std::vector<std::uint8_t>(view.cells, view.cells + kScreenBytes)});
    }
    bool KeyWaiting() override { return inner_.KeyWaiting(); }
    std::uint8_t TakeKey() override { return inner_.TakeKey(); }
    void Wait(int ms) override { inner_.Wait(ms); }

    struct Shown {
        std::uint64_t time;
        int rows;
        std::vector<std::uint8_t> cells;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shows;

  private:
    headless::HeadlessFrontend inner_;
};

// A main sheet in which every frame of the number entry's figure looks different (the test
// pictures repeat every 15 columns, and the frames stand 30 apart).
void WriteVariedSheet(const ScratchDir& dir) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kGfxHeight; ++y)
        for (int x = 0; x < kGfxWidth; ++x)
            pixels.push_back(static_cast<std::uint8_t>((7 * x + 13 * y) % 256));
    pzx::Palette palette{};
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = static_cast<std::uint8_t>(i);
        palette[3 * i + 1] = static_cast<std::uint8_t>(i * 37);
        palette[3 * i + 2] = static_cast<std::uint8_t>(i * 101);
    }
    const std::vector<std::uint8_t> file = pzx::EncodePzx(kGfxWidth, kGfxHeight, pixels, palette);
    dir.Write("GFX.PZX", std::string(file.begin(), file.end()));
}

class Reset : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
        WriteTestPictures(dir_);
        ResetProgram();
    }
    void TearDown() override {
        ResetProgram();
        std::filesystem::current_path(old_);
    }

    // The status Main ended with: 3 when the keys ran out.
    static int PlayMain(Recorder& recorder) {
        AttachFrontend(&recorder);
        int status = 0;
        try {
            status = Main();
        } catch (const ProgramExit& e) {
            status = e.status;
        }
        AttachFrontend(nullptr);
        return status;
    }

    ScratchDir dir_;
    std::filesystem::path old_;
};

// Start-up, the score screen, a key that skips the intro, then the first purchase prompt
// with its figure turning for ten seconds until the keys run out.
constexpr std::string_view kToFirstPrompt = "key n\nkey n\nkey x\nkey x\nwait 100\nkey 5\n";

TEST_F(Reset, ASecondProgramAfterTheResetPlaysAsTheFirst) {
    WriteVariedSheet(dir_);
    Recorder first(kToFirstPrompt);
    FixSeed(4321);
    EXPECT_EQ(PlayMain(first), headless::kOutOfKeysStatus);
    const std::int16_t figureAfterFirst = fraM;
    ASSERT_NE(figureAfterFirst, 0) << "the figure never turned: the run did not reach the prompt";

    ResetProgram();
    Recorder second(kToFirstPrompt);
    FixSeed(4321);
    EXPECT_EQ(PlayMain(second), headless::kOutOfKeysStatus);

    EXPECT_EQ(fraM, figureAfterFirst);
    ASSERT_EQ(first.shows.size(), second.shows.size());
    for (std::size_t k = 0; k < first.shows.size(); ++k)
        ASSERT_TRUE(first.shows[k] == second.shows[k]) << "screen " << k << " differs";
}

TEST_F(Reset, EveryProgramWideValueGoesBackToItsStartUpValue) {
    // Everything moved away from where the program starts.
    textmode(C4350);
    window(3, 3, 40, 20);
    textattr(0x1E);
    cprintf("x");
    Recorder attached("");
    AttachFrontend(&attached);
    FixSeed(77);
    SetRandomState(99);
    ASSERT_TRUE(SetLanguage("en"));
    kuv = std::make_unique<BitMap>("GFX.PZX");
    kuv2 = std::make_unique<BitMap>("GFX2.PZX");
    paletti[767] = 1;
    Merkki[255] = 2;
    Vari[255] = 3;
    pan = 4;
    pan2 = 5;
    Wena = 6;
    SetScoreFile("elsewhere/SCORES.DAT");
    LoadScores();
    names[9].money = 7;
    kasetteja = kasseja = jarniksia = vuoro = rahaa = plussa = tyytyv = 8;
    vhinnat[1][kEpisodes - 1] = 9;
    sini[1][1] = 10;
    fraM = 11;

    ResetProgram();

    text_info ti;
    gettextinfo(&ti);
    EXPECT_EQ(ScreenRows(), 25);
    EXPECT_EQ(ti.currmode, C80);
    EXPECT_EQ(ti.attribute, kStartupAttribute);
    EXPECT_EQ(ti.winleft, 1);
    EXPECT_EQ(ti.wintop, 1);
    EXPECT_EQ(ti.winright, 80);
    EXPECT_EQ(ti.winbottom, 25);
    EXPECT_EQ(ti.curx, 1);
    EXPECT_EQ(ti.cury, 1);
    for (int i = 0; i < kScreenBytes; ++i) ASSERT_EQ(ruutu[i], 0) << i;
    ShowScreen();
    EXPECT_TRUE(attached.shows.empty()) << "the front-end is still attached";

    EXPECT_EQ(CurrentLanguage(), "fi");
    EXPECT_EQ(RandomState(), 0u);
    EXPECT_EQ(kuv, nullptr);
    EXPECT_EQ(kuv2, nullptr);
    EXPECT_EQ(paletti[767], 0);
    EXPECT_EQ(Merkki[255], 0);
    EXPECT_EQ(Vari[255], 0);
    EXPECT_EQ(pan, 0);
    EXPECT_EQ(pan2, 0);
    EXPECT_EQ(Wena, 100);
    EXPECT_EQ(ScoreFile(), "SCORES.DAT");
    for (const Name& n : names) {
        EXPECT_EQ(n.money, 0);
        EXPECT_EQ(n.nimi[0], '\0');
    }
    for (std::int32_t v : {kasetteja, kasseja, jarniksia, vuoro, rahaa, plussa, tyytyv})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(vhinnat[1][kEpisodes - 1], 0);
    EXPECT_EQ(sini[1][1], 0);
    EXPECT_EQ(fraM, 0);
}

// A seed fixed by one test does not follow into the next: after the reset the clock seeds.
TEST_F(Reset, AFixedSeedIsForgotten) {
    FixSeed(77);
    ResetProgram();
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    randomize();
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    bool fromTheClock = false;
    for (std::uint32_t t = before; t <= after; ++t)
        fromTheClock = fromTheClock || RandomState() == (t & 0xffffu);
    EXPECT_TRUE(fromTheClock) << RandomState();
}

// The table counts as never read again: the file stays as it is.
TEST_F(Reset, TheScoreTableIsUnreadAgain) {
    LoadScores();
    ResetProgram();
    dir_.Write("SCORES.DAT", "left alone");
    SaveScores();
    EXPECT_EQ(dir_.Read("SCORES.DAT"), "left alone");
}

}  // namespace
}  // namespace kh::test
