// A check that knows the next key tests miss steps the intro's landscape without drawing it,
// and comes out as when every frame is drawn: the same screen, the same layers, the same
// tests made before the key is seen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/random.h"
#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/keyscript/KeyScript.h"
#include "frontends/record/ReplayChecks.h"
#include "game/Intro.h"
#include "game/ResetProgram.h"
#include "picture/Palette.h"
#include "picture/PictureState.h"
#include "tests/support/InProcess.h"
#include "tests/support/TestPictures.h"

namespace kh::test {
namespace {

// Between the console and the check: counts the key tests and the frames stepped, and with
// `stepping` off says nothing of the tests that will miss, so every frame is drawn.
class Counting final : public Frontend {
  public:
    Counting(Frontend& inner, bool stepping) : inner_(inner), stepping_(stepping) {}
    void Show(const ScreenView& view) override { inner_.Show(view); }
    bool WantsChanges() const override { return inner_.WantsChanges(); }
    bool KeyWaiting() override {
        ++tests;
        return inner_.KeyWaiting();
    }
    std::uint8_t TakeKey() override { return inner_.TakeKey(); }
    void Wait(int ms) override { inner_.Wait(ms); }
    std::uint32_t KeyTestsMissing() const override {
        return stepping_ ? inner_.KeyTestsMissing() : 0;
    }
    void MissKeyTests(std::uint32_t n) override {
        tests += n;
        stepped += n;
        inner_.MissKeyTests(n);
    }
    std::uint64_t tests = 0;
    std::uint64_t stepped = 0;

  private:
    Frontend& inner_;
    bool stepping_;
};

struct AfterIntro {
    std::vector<std::uint8_t> screen;
    int pan, pan2;
    std::uint64_t tests, stepped;
    std::uint32_t generator;
};

class FrameStepping : public InProcessTest {
  protected:
    // The intro played to its end with the key due long after its last line and kept from
    // `polls` tests that find it.
    AfterIntro Intro(std::uint32_t polls, bool stepping) {
        ResetProgram();
        WriteTestPictures(dir_);
        kuv = std::make_unique<BitMap>("GFX.PZX");
        Paletti("GFX.PZX");
        textmode(C4350);
        clrscr();
        const KeyScript script =
            ParseKeyScript("wait 90000\npolls " + std::to_string(polls) + "\nkey x\n").script;
        headless::HeadlessFrontend clock(script);
        ReplayChecks checks(clock, script, "t.rec");
        Counting counting(checks, stepping);
        AttachFrontend(&counting);
        ScrollIntro();
        ShowScreen();
        EXPECT_EQ(kbhit(), 1);
        AfterIntro seen{{ruutu, ruutu + kTallScreenRows * kRowBytes},
                        pan,
                        pan2,
                        counting.tests,
                        counting.stepped,
                        RandomState()};
        Keys("");
        return seen;
    }
};

TEST_F(FrameStepping, TheIntroSpinComesOutAsWhenEveryFrameIsDrawn) {
    // Around the smallest counts, both parities, and beyond a whole turn of both layers.
    for (const std::uint32_t polls : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 101u, 77605u, 1000000u}) {
        const AfterIntro drawn = Intro(polls, false);
        const AfterIntro stepped = Intro(polls, true);
        EXPECT_EQ(drawn.stepped, 0u);
        // Steps leave the last frame to draw: there are none to take before a few tests.
        if (polls >= 5) {
            EXPECT_GT(stepped.stepped, 0u) << polls;
        }
        EXPECT_EQ(stepped.screen, drawn.screen) << polls;
        EXPECT_EQ(stepped.pan, drawn.pan) << polls;
        EXPECT_EQ(stepped.pan2, drawn.pan2) << polls;
        EXPECT_EQ(stepped.tests, drawn.tests) << polls;
        EXPECT_EQ(stepped.generator, drawn.generator) << polls;
    }
}

}  // namespace
}  // namespace kh::test
