// Runs in a window on SDL's offscreen driver, in this process: the whole game's start-up
// against what --png draws, closing the window and signals during play, the cursor, keys,
// the exit screen, the window's size, and time.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/random.h"
#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "frontends/window/RunInWindow.h"
#include "frontends/window/WindowFrontend.h"
#include "frontends/window/WindowScale.h"
#include "game/EarlyEnd.h"
#include "game/ResetProgram.h"
#include "tests/frontends/raster/GamePictures.h"
#include "tests/frontends/window/PresentCount.h"
#include "tests/frontends/window/WindowTestSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScoreFiles.h"

namespace kh::test {
namespace {

using Clock = std::chrono::steady_clock;

// The exit screen waits for a key or a close: close it.
void EndExitScreen(Script& script) {
    script.Then([](Idle i) { return i == Idle::ExitScreen; }, [](WindowProbe&) { PushQuit(); });
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class WindowRun : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ResetProgram();
        previous_ = std::filesystem::current_path();
        WriteGamePictures(dir_);
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    int Run(const std::function<int()>& game, Script& script) {
        Watchdog watchdog(60);
        const int status = PlayInWindow(game, script);
        EXPECT_FALSE(watchdog.Fired()) << "the run stopped after step " << script.StepsDone();
        return status;
    }

    // From start-up to the first number prompt, as a player goes: no to both offers, a key at
    // the score screen, a key in the title animation that skips the intro.
    static Script& ToFirstPrompt(Script& s, bool compare) {
        return s
            .Then([](Idle i) { return i == Idle::KeyRead && ScreenShows("Haluatko peliohjeet?"); },
                  [compare](WindowProbe& w) {
                      if (compare) ExpectWindowShowsCells(w, true);
                      PushText("n");
                  })
            .Then(
                [](Idle i) { return i == Idle::KeyRead && ScreenShows("Haluatko taustatarinan?"); },
                [](WindowProbe&) { PushText("n"); })
            .Then([](Idle i) { return i == Idle::KeyRead && ScreenRows() == 50; },
                  [compare](WindowProbe& w) {
                      if (compare) ExpectWindowShowsCells(w, false);
                      PushText(" ");
                  })
            .Then([](Idle i) { return i == Idle::Delay; }, [](WindowProbe&) { PushText("x"); });
    }
    static bool AtFirstPrompt(Idle) { return ScreenShows("Montako kasettia ostat?"); }

    ScratchDir dir_;
    std::filesystem::path previous_;
};

TEST_F(WindowRun, StartUpShowsWhatPngDraws) {
    FixSeed(7);
    Script script;
    ToFirstPrompt(script, true).Then(AtFirstPrompt, [](WindowProbe& w) {
        ExpectWindowShowsCells(w, false);
        PushQuit();
    });
    EXPECT_EQ(Run(PlayProgram, script), sdl::kClosedWindowStatus);
    EXPECT_EQ(script.StepsDone(), script.Steps());
}

// A score table of our own, dated long ago: after the run it must hold the same records and
// have been written again.
std::string KnownScores(const ScratchDir& dir) {
    std::string table;
    for (int i = 0; i < 10; ++i)
        table += ScoreRecord("Pelaaja " + std::to_string(i), 10000 - i * 100);
    dir.Write("SCORES.DAT", table);
    const utimbuf old{946684800, 946684800};  // 2000-01-01
    utime(dir.File("SCORES.DAT").c_str(), &old);
    return table;
}

bool WrittenSince2000(const ScratchDir& dir) {
    struct stat st {};
    return stat(dir.File("SCORES.DAT").c_str(), &st) == 0 && st.st_mtime > 946684800;
}

TEST_F(WindowRun, ClosingTheWindowDuringPlaySavesTheScores) {
    const std::string table = KnownScores(dir_);
    Script script;
    ToFirstPrompt(script, false).Then(AtFirstPrompt, [](WindowProbe&) {
        PushText("1");  // half typed
        PushQuit();
    });
    EXPECT_EQ(Run(PlayProgram, script), sdl::kClosedWindowStatus);
    EXPECT_EQ(script.StepsDone(), script.Steps());
    EXPECT_TRUE(WrittenSince2000(dir_));
    EXPECT_EQ(dir_.Read("SCORES.DAT"), table);
}

TEST_F(WindowRun, ClosingTheWindowWithoutAScoreFileWritesOne) {
    Script script;
    ToFirstPrompt(script, false).Then(AtFirstPrompt, [](WindowProbe&) { PushQuit(); });
    EXPECT_EQ(Run(PlayProgram, script), sdl::kClosedWindowStatus);
    ASSERT_TRUE(dir_.Exists("SCORES.DAT"));
    EXPECT_EQ(dir_.Read("SCORES.DAT").size(), 240u);
}

struct SignalCase {
    const char* name;
    int number;
    int status;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << "SIG" << c.name;
}

class WindowSignal : public WindowRun, public testing::WithParamInterface<SignalCase> {};

TEST_P(WindowSignal, SignalDuringPlaySavesTheScoresAndEnds) {
    const std::string table = KnownScores(dir_);
    const int number = GetParam().number;
    Script script;
    ToFirstPrompt(script, false).Then(AtFirstPrompt, [number](WindowProbe&) {
        kill(getpid(), number);
    });
    EXPECT_EQ(Run(PlayProgram, script), GetParam().status);
    EXPECT_EQ(script.StepsDone(), script.Steps());
    EXPECT_TRUE(WrittenSince2000(dir_));
    EXPECT_EQ(dir_.Read("SCORES.DAT"), table);
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSignal,
                         testing::Values(SignalCase{"TERM", SIGTERM, 143},
                                         SignalCase{"HUP", SIGHUP, 129},
                                         SignalCase{"INT", SIGINT, 130}),
                         [](const testing::TestParamInfo<SignalCase>& p) { return p.param.name; });

// Grey pixels in the window over text cell (column, row) of 80 x 25: the cursor's underline
// on a blank grey-on-black cell.
int LitPixels(WindowProbe& w, int column, int row) {
    const Pixels p = w.Read();
    int lit = 0;
    for (int y = row * 16 * 480 / 400; y < (row + 1) * 16 * 480 / 400; ++y)
        for (int x = column * 8; x < column * 8 + 8; ++x) {
            const int at = y * p.width + x;
            lit += p.rgb[static_cast<std::size_t>(at)] == 0xAAAAAA;
        }
    return lit;
}

// Samples the cursor's cell for about `ms`, counting the samples with the underline lit: each
// read lets the window run on its own for some 40 ms first.
std::pair<int, int> SampleCursor(WindowProbe& w, int column, int row, int ms) {
    int lit = 0, dark = 0;
    for (int t = 0; t < ms; t += 40) (LitPixels(w, column, row) > 0 ? lit : dark)++;
    return {lit, dark};
}

TEST_F(WindowRun, CursorBlinksWhileShownAndIsGoneWhileHidden) {
    std::pair<int, int> shown, hidden;
    Script script;
    script
        .Then([](Idle i) { return i == Idle::KeyRead; },
              [&](WindowProbe& w) {
                  shown = SampleCursor(w, 3, 0, 800);
                  PushText("a");
              })
        .Then([](Idle i) { return i == Idle::KeyRead; },
              [&](WindowProbe& w) {
                  hidden = SampleCursor(w, 3, 0, 600);
                  PushText("b");
              });
    EndExitScreen(script);
    const int status = Run(
        [] {
            textmode(C80);
            cprintf("abc");
            getch();
            _setcursortype(_NOCURSOR);
            getch();
            return 0;
        },
        script);
    EXPECT_EQ(status, 0);
    // About 230 ms lit and 230 ms dark: 800 ms holds some of each.
    EXPECT_GE(shown.first, 2);
    EXPECT_GE(shown.second, 2);
    EXPECT_EQ(hidden.first, 0);
}

TEST_F(WindowRun, KeysReachTheProgramAsItsCodes) {
    std::vector<int> codes;
    Script script;
    script.Then([](Idle i) { return i == Idle::KeyRead; },
                [](WindowProbe&) {
                    PushText("ä");
                    PushKey(SDLK_UP);
                    PushKey(SDLK_F11);  // full screen, no code
                    PushKey(SDLK_RETURN);
                    PushText("Ö7");
                    PushKey(SDLK_BACKSPACE);
                });
    EndExitScreen(script);
    const int status = Run(
        [&] {
            for (int i = 0; i < 7; ++i) codes.push_back(getch());
            return 0;
        },
        script);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(codes, (std::vector<int>{132, 0, 72, 13, 153, '7', 8}));
}

// The picture in a window of `width` x `height`: where it should stand, blue all over but for
// its first row, a strip of left half blocks: white and blue by turns, 4 pixels each at scale 1.
void ExpectPictureAt(const Pixels& p, int width, int height, sdl::PixelRect r, int scale) {
    ASSERT_EQ(p.width, width);
    ASSERT_EQ(p.height, height);
    const auto at = [&](int x, int y) {
        const int i = y * p.width + x;
        return p.rgb[static_cast<std::size_t>(i)];
    };
    const int midY = r.y + r.h / 2, midX = r.x + r.w / 2;
    EXPECT_EQ(at(r.x, midY), 0x0000AAu);
    EXPECT_EQ(at(r.x + r.w - 1, midY), 0x0000AAu);
    EXPECT_EQ(at(midX, r.y + r.h - 1), 0x0000AAu);
    if (r.x > 0) {
        EXPECT_EQ(at(r.x - 1, midY), 0u);
    }
    if (r.x + r.w < width) {
        EXPECT_EQ(at(r.x + r.w, midY), 0u);
    }
    if (r.y > 0) {
        EXPECT_EQ(at(midX, r.y - 1), 0u);
    }
    if (r.y + r.h < height) {
        EXPECT_EQ(at(midX, r.y + r.h), 0u);
    }
    // The half blocks: sharp edges every 4 * scale pixels, no blend between.
    const int y = r.y + 8 * scale;
    for (int x = 0; x < 80 * scale; ++x)
        ASSERT_EQ(at(r.x + x, y), (x / (4 * scale)) % 2 == 0 ? 0xFFFFFFu : 0x0000AAu) << "x " << x;
}

TEST_F(WindowRun, PictureKeepsWholeScaleAndAspectWhenResizedAndFullScreen) {
    Pixels first, resized, full;
    bool fullScreen = false;
    Script script;
    script
        .Then([](Idle i) { return i == Idle::KeyRead; },
              [&](WindowProbe& w) {
                  first = w.Read();
                  SDL_SetWindowSize(WindowProbe::Sdl(), 1300, 1000);
                  PushText("k");
              })
        .Then([](Idle i) { return i == Idle::KeyRead; },
              [&](WindowProbe& w) {
                  resized = w.Read();
                  PushKey(SDLK_RETURN, KMOD_LALT);
                  PushText("k");
              })
        .Then([](Idle i) { return i == Idle::KeyRead; },
              [&](WindowProbe& w) {
                  fullScreen =
                      (SDL_GetWindowFlags(WindowProbe::Sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                  full = w.Read();
                  PushText("k");
              });
    EndExitScreen(script);
    const int status = Run(
        [] {
            textmode(C80);
            textattr(0x1F);
            clrscr();
            cprintf("▌▌▌▌▌▌▌▌▌▌");
            getch();
            getch();
            getch();
            return 0;
        },
        script);
    EXPECT_EQ(status, 0);
    // The offscreen desktop is 1024 x 768: a new window takes one scale.
    ExpectPictureAt(first, 640, 480, {0, 0, 640, 480}, 1);
    ExpectPictureAt(resized, 1300, 1000, {10, 20, 1280, 960}, 2);
    EXPECT_TRUE(fullScreen);
    ExpectPictureAt(full, 1024, 768, {192, 144, 640, 480}, 1);
}

// The window is painted when cells change and when it must be repainted, not on every wait.
// A paint is held back until a display refresh after the last one: the delays are long
// against that, and count from a key read, so that none ends with a paint still owed. The
// count is noted as each delay begins, after the console has shown the screen to the window.
TEST_F(WindowRun, PaintsOnlyWhatChangedOrWasExposed) {
    std::vector<int> presents;
    Script script;
    script.Then([](Idle i) { return i == Idle::KeyRead; }, [](WindowProbe&) { PushText("k"); });
    for (int k = 0; k < 7; ++k)
        script.Then([](Idle i) { return i == Idle::Delay; },
                    [&](WindowProbe&) { presents.push_back(Presents()); });
    EndExitScreen(script);
    const int status = Run(
        [] {
            textmode(C4350);
            _setcursortype(_NOCURSOR);
            getch();  // the window's own start-up events are taken here
            cprintf("Kasettihuma");
            delay(100);
            delay(100);  // nothing changed
            delay(100);  // nothing changed
            cprintf("!");
            delay(100);
            SDL_Event expose{};
            expose.type = SDL_WINDOWEVENT;
            expose.window.event = SDL_WINDOWEVENT_EXPOSED;
            SDL_PushEvent(&expose);
            delay(100);
            delay(100);
            delay(100);
            return 0;
        },
        script);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(presents.size(), 7u);
    // The first text may wait out a display refresh after the paint the key read owed;
    // from the second delay on nothing changes until the "!".
    EXPECT_GE(presents[1], presents[0]);
    EXPECT_LE(presents[1], presents[0] + 1);
    EXPECT_EQ(presents[2], presents[1]);
    EXPECT_EQ(presents[3], presents[2] + 1);  // the "!", painted as it is shown
    EXPECT_EQ(presents[4], presents[3]);      // the expose is taken in during this delay
    EXPECT_EQ(presents[5], presents[4] + 1);
    EXPECT_EQ(presents[6], presents[5]);
}

enum class EndBy { Key, Close, Term };

struct LingerCase {
    const char* name;
    EndBy end;  // what ends the exit screen
    int status;
};

void PrintTo(const LingerCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowExitScreen : public WindowRun, public testing::WithParamInterface<LingerCase> {};

// The game has ended with its own status; the screen stays until the player is done with it.
// A key the game left waiting does not end it: the player's key is typed from a thread of the
// test once the program has ended, again and again until the window is gone.
TEST_P(WindowExitScreen, StaysUntilAKeyOrAClose) {
    // Keys typed after the window has gone land in a queue that still stands.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    Script script;
    bool stayed = false;
    std::atomic<bool> over{false};
    std::atomic<int> typed{0};
    std::thread typist;
    script.Then([](Idle i) { return i == Idle::ExitScreen; },
                [&](WindowProbe&) {
                    stayed = ScreenShows("Kiitos!");
                    switch (GetParam().end) {
                        case EndBy::Key:
                            typist = StartWithSignalsBlocked([&] {
                                while (!over) {
                                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                    if (over) break;
                                    PushText("q");
                                    ++typed;
                                }
                            });
                            break;
                        case EndBy::Close:
                            PushQuit();
                            break;
                        case EndBy::Term:
                            kill(getpid(), SIGTERM);
                            break;
                    }
                });
    const auto start = Clock::now();
    const int status = Run(
        [] {
            textmode(C80);
            cprintf("Kiitos!");
            PushText("z");  // typed ahead: not the key that ends the exit screen
            return 5;
        },
        script);
    over = true;
    if (typist.joinable()) typist.join();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(status, GetParam().status);
    if (GetParam().end == EndBy::Key) {
        EXPECT_GE(typed, 1) << "the exit screen ended before a key was typed";
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
}

INSTANTIATE_TEST_SUITE_P(Ends, WindowExitScreen,
                         testing::Values(LingerCase{"key", EndBy::Key, 5},
                                         LingerCase{"close", EndBy::Close, 5},
                                         LingerCase{"SIGTERM", EndBy::Term, 143}),
                         [](const testing::TestParamInfo<LingerCase>& p) { return p.param.name; });

void BusyFor(std::chrono::milliseconds ms) {
    const auto end = Clock::now() + ms;
    while (Clock::now() < end) {
    }
}

// A frame that takes 8 ms to draw and then waits 25 ms comes every 25 ms, not every 33: the
// wait is shortened by the time the frame took. Judged from the program's own view of each
// wait, so that a loaded machine, which makes some frames late, cannot decide it.
TEST_F(WindowRun, DelaysCountTheTimeTheFrameTook) {
    Script script;
    EndExitScreen(script);
    constexpr int kFrames = 20;
    std::vector<Clock::time_point> called, returned;
    const int status = Run(
        [&] {
            textmode(C4350);
            _setcursortype(_NOCURSOR);
            for (int frame = 0; frame < kFrames; ++frame) {
                BusyFor(std::chrono::milliseconds(8));
                cprintf("%i ", frame);
                called.push_back(Clock::now());
                delay(25);
                returned.push_back(Clock::now());
            }
            return 0;
        },
        script);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(returned.size(), static_cast<std::size_t>(kFrames));
    using Ms = std::chrono::duration<double, std::milli>;
    // The first beat counts from when the window opened: only the later waits are judged.
    std::vector<double> waited;
    for (int k = 1; k < kFrames; ++k) waited.push_back(Ms(returned[k] - called[k]).count());
    std::sort(waited.begin(), waited.end());
    // A wait that ignored the frame's time would never be shorter than the 25 ms asked for;
    // one that counts it waits about 17 ms. Late wake-ups shift single waits, not the median.
    EXPECT_LT(waited[waited.size() / 2], 21.0);
    // Nor do delays end early: each beat ends 25 ms after the last one's end was due, or
    // later, so from the second frame's wait to the last end there are the beats between.
    EXPECT_GE(Ms(returned.back() - called[1]).count(), 25.0 * (kFrames - 2));
}

// Processor time of the whole process (SDL's threads too) while the program waits 1 s.
double CpuWhileWaiting(const std::function<void()> wait) {
    double used = 0;
    Script script;
    script.Then([](Idle i) { return i == Idle::KeyRead || i == Idle::KeyPoll; },
                [&](WindowProbe&) {
                    std::thread([&used] {
                        const double before = CpuSeconds();
                        std::this_thread::sleep_for(std::chrono::seconds(1));
                        used = CpuSeconds() - before;
                        PushText("k");
                    }).detach();
                });
    EndExitScreen(script);
    Watchdog watchdog(30);
    PlayInWindow(
        [&] {
            textmode(C4350);
            _setcursortype(_NOCURSOR);
            cprintf("Odottelen nappija.");
            wait();
            return 0;
        },
        script);
    EXPECT_FALSE(watchdog.Fired());
    return used;
}

TEST_F(WindowRun, WaitingForAKeyTakesAlmostNoProcessor) {
    const double used = CpuWhileWaiting([] { getch(); });
    // A wait that spins takes the whole second; a loaded machine has made a quiet one take 0.053.
    EXPECT_LT(used, 0.15) << used << " s of processor in 1 s";
}

TEST_F(WindowRun, SpinningOnTheKeyTestIsHeldToTheDisplayRate) {
    int polls = 0;
    const double used = CpuWhileWaiting([&] {
        while (!kbhit()) ++polls;
        getch();
    });
    EXPECT_LT(used, 0.15) << used << " s of processor in 1 s";
    // About one test a display refresh (16 ms here), not millions.
    EXPECT_LT(polls, 200);
    EXPECT_GT(polls, 20);
}

// The landscape's last loop: test for a key, then draw a frame (which tests again first),
// with no pause at all. Every frame is shown, one a display refresh (16 ms here).
TEST_F(WindowRun, LandscapeWithoutPauseRunsAtTheDisplayRate) {
    int frames = 0;
    Script script;
    script.Then([](Idle i) { return i == Idle::KeyPoll; },
                [](WindowProbe&) {
                    std::thread([] {
                        std::this_thread::sleep_for(std::chrono::seconds(1));
                        PushText("k");
                    }).detach();
                });
    EndExitScreen(script);
    const int status = Run(
        [&] {
            textmode(C4350);
            _setcursortype(_NOCURSOR);
            while (!kbhit()) {
                if (kbhit()) break;
                for (int row = 1; row <= 40; ++row) {
                    gotoxy(1, row);
                    cprintf("%i", frames);
                }
                ++frames;
            }
            getch();
            return 0;
        },
        script);
    EXPECT_EQ(status, 0);
    EXPECT_GE(frames, 40);
    EXPECT_LE(frames, 80);
}

// A player who answers everything at once with 0 and Enter, by turns: no cola, so the fans
// leave in the first episode, whose purchase, recording and sale still run; then the end of
// the game, the replay prompt, the exit screen, and the window stays until it is closed.
TEST_F(WindowRun, GameThatEndsEarlyPlaysToTheExitScreen) {
    FixSeed(3);
    int keys = 0;
    bool exitScreen = false;
    std::string lastScreen;
    Watchdog watchdog(60);
    const int status = PlayInWindow(PlayProgram, [&](Idle what, WindowProbe&) {
        if (what == Idle::ExitScreen) {
            exitScreen = true;
            lastScreen = ScreenNow();
            PushQuit();
        } else if (keys++ % 2 == 0) {
            PushText("0");
        } else {
            PushKey(SDLK_RETURN);
        }
    });
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(exitScreen);
    EXPECT_NE(lastScreen.find("Kiitoksija vaan kovasti"), std::string::npos) << lastScreen;
    EXPECT_EQ(dir_.Read("SCORES.DAT").size(), 240u);
}

}  // namespace
}  // namespace kh::test
