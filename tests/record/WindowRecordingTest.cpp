// A game played in the window (SDL's offscreen driver, keys pushed as a player's events) while
// it is recorded: the recording replays headless with every check holding and leaves the same
// score list. The player buys nothing and pours no cola, so the fans leave in two episodes.
// With KH_KEEP_RECORDING=DIR the recording and its score list are kept in DIR.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ConsoleRun.h"
#include "common/random.h"
#include "console/TextConsole.h"
#include "frontends/headless/KeyScript.h"
#include "frontends/record/Recorder.h"
#include "frontends/record/RecordingFile.h"
#include "frontends/window/WindowFrontend.h"
#include "game/EarlyEnd.h"
#include "game/ResetProgram.h"
#include "tests/support/RunProgram.h"
#include "tests/window/WindowTestSupport.h"

namespace kh::test {
namespace {

using Clock = std::chrono::steady_clock;

std::uint64_t SteadyMs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
            .count());
}

// The text left of the number entry's figure, which moves while a prompt waits.
std::string LeftOfTheFigure(const std::string& screen) {
    std::string out;
    int column = 0;
    for (const char c : screen) {
        if (c == '\n') {
            out += c;
            column = 0;
            continue;
        }
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts) ++column;
        if (column <= 50) out += c;
    }
    return out;
}

// Reads the screen at every idle moment and answers what it asks, once per screen.
class CarelessPlayer {
  public:
    void operator()(Idle what) {
        if (readyAt_) {
            Press(what);
            return;
        }
        if (what != Idle::KeyRead && what != Idle::KeyPoll && what != Idle::Delay) return;
        const std::string text = LeftOfTheFigure(ScreenNow());
        // The title animation: one key skips it and the intro.
        if (what == Idle::Delay && ScreenRows() == 50 && sawScores_ && !skipped_) {
            PushText("x");
            skipped_ = true;
            return;
        }
        if (text == acted_) return;
        acted_ = text;
        if (Has(text, "Haluatko taustatarinan?")) {
            PushText("n");
        } else if (Has(text, "Haluatko peliohjeet?")) {
            PushText("n");
        } else if (Has(text, "==>▄")) {
            PushText("0");
            PushKey(SDLK_RETURN);
        } else if (Has(text, "Oletko valmis?")) {
            PushText(" ");
            readyAt_ = Clock::now();
        } else if (Has(text, "Uusiopeli!(n/y)???")) {
            PushText("n");
        } else if (Has(text, "(n/y)")) {
            PushText("n");
        } else if (what == Idle::KeyRead) {
            if (ScreenRows() == 50 && !Has(text, "Jakson nimi")) sawScores_ = true;
            PushText(" ");
        }
    }

  private:
    static bool Has(const std::string& text, const char* what) {
        return text.find(what) != std::string::npos;
    }
    // The marks: the start at tick 10, the end at tick 70, of 20 ms each.
    void Press(Idle) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *readyAt_);
        if (presses_ == 0 && ms.count() >= 190) {
            PushText("k");
            ++presses_;
        } else if (presses_ == 1 && ms.count() >= 1390) {
            PushText("k");
            ++presses_;
        } else if (presses_ == 2 && ms.count() >= 1700) {
            readyAt_.reset();
            presses_ = 0;
            acted_.clear();
        }
    }

    std::string acted_;
    bool sawScores_ = false;
    bool skipped_ = false;
    std::optional<Clock::time_point> readyAt_;
    int presses_ = 0;
};

TEST(WindowRecording, AGamePlayedInTheWindowReplaysHeadless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ResetProgram();
    ScratchDir dir;
    // The build's pictures, which the committed recordings were played with.
    for (const char* name : {"GFX.PZX", "GFX2.PZX"})
        std::filesystem::copy_file(std::filesystem::path(KH_DATA_DIR) / name, dir.File(name));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());

    std::string error;
    auto file = RecordingFile::Create("window.rec", "seed 31\nlang fi\n", &error);
    ASSERT_TRUE(file) << error;
    FixSeed(31);
    CarelessPlayer player;
    int status = -1;
    {
        Watchdog watchdog(120);
        const Program recorded = [&](Frontend& window, ShownScreen& last) {
            Recorder recorder(window, *file, SteadyMs);
            return PlayOnConsole(PlayProgram, recorder, last);
        };
        status = RunInWindow(recorded, [&](SdlWindowFrontend& window) {
            window.SetIdleHook([&](SdlWindowFrontend&, Idle what) {
                if (what == Idle::ExitScreen)
                    PushText("q");
                else
                    player(what);
            });
        });
        EXPECT_FALSE(watchdog.Fired()) << ScreenNow();
    }
    file.reset();
    std::filesystem::current_path(previous);
    ASSERT_EQ(status, 0) << ScreenNow();

    const std::string recording = dir.Read("window.rec");
    EXPECT_GT(ParseKeyScript(recording).script.checks.size(), 20u) << recording;
    const std::string scores = dir.Read("SCORES.DAT");
    ASSERT_EQ(scores.size(), 240u);
    std::filesystem::remove(dir.File("SCORES.DAT"));
    const RunResult replay = RunWithArgs(dir, {"--headless", "--keys", "window.rec"});
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.err, "");
    EXPECT_EQ(dir.Read("SCORES.DAT"), scores);

    // Kept for the committed recordings when asked.
    if (const char* keep = std::getenv("KH_KEEP_RECORDING")) {
        const std::filesystem::path out(keep);
        std::filesystem::copy_file(dir.File("window.rec"), out / "window-no-fans.rec",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(dir.File("SCORES.DAT"), out / "window-no-fans.scores",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
}  // namespace kh::test
