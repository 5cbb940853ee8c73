// Measures what the window costs on the display at hand (run by hand, not a test):
//
//   window_bench frames [N]   processor time of a frame: all 80 x 50 cells changed, none
//   window_bench waits        processor share while the game waits at the first offer
//                             (blinking cursor), the score screen, the landscape running
//                             without pause, and the first number prompt (animated figure);
//                             run where the data files are
#include <time.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "console/ConsoleEngine.h"
#include "console/Frontend.h"
#include "frontends/window/RunInWindow.h"
#include "frontends/window/WindowFrontend.h"
#include "game/EarlyEnd.h"
#include "tests/frontends/window/WindowTestSupport.h"

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Describe() {
    SDL_Renderer* renderer = SDL_GetRenderer(kh::test::WindowProbe::Sdl());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    std::printf("video %s, renderer %s, window %d x %d\n", SDL_GetCurrentVideoDriver(), info.name,
                w, h);
}

int Frames(int frames) {
    std::string error;
    auto window = kh::sdl::WindowFrontend::Open(error);
    if (!window) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return 2;
    }
    Describe();
    std::vector<std::uint8_t> cells(kh::kScreenBytes);
    std::vector<kh::CellSpan> spans;
    for (int r = 0; r < kh::kTallScreenRows; ++r) spans.push_back({r, 0, kh::kScreenColumns});
    const auto timeFrames = [&](bool whole) {
        const double start = CpuMs();
        for (int f = 0; f < frames; ++f) {
            if (whole)
                for (std::size_t i = 0; i < cells.size(); i += 2) {
                    cells[i] = static_cast<std::uint8_t>(176 + (i / 2 + f) % 3);
                    cells[i + 1] = static_cast<std::uint8_t>((i / 2 + f) & 0x7F);
                }
            kh::ScreenView view{cells.data(), kh::kTallScreenRows, 0, 0, false, f == 0, {}};
            if (whole) view.changed = spans;
            window->Show(view);
            window->Wait(20);  // the shortest delay of the game; the frame is shown in it
        }
        return (CpuMs() - start) / frames;
    };
    const double whole = timeFrames(true);
    const double still = timeFrames(false);
    std::printf(
        "processor time a 20 ms frame (all threads): every cell changed %.2f ms, "
        "none %.2f ms\n",
        whole, still);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) kh::test::WindowProbe::ReadNow();
    std::printf("the window's pixels read back: %.2f ms wall\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count() /
                    frames);
    return 0;
}

int Waits() {
    using kh::test::Idle;
    using kh::test::PushText;
    using kh::test::ScreenShows;
    // Measured on a thread of its own while the game waits; then the next key is pushed.
    const auto measure = [](const char* what, const char* next) {
        std::thread([what, next] {
            const double before = CpuMs();
            const auto start = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::seconds(3));
            const double wall =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            std::printf("%-40s %5.2f %% of one processor\n", what,
                        100.0 * (CpuMs() - before) / wall);
            next ? PushText(next) : kh::test::PushQuit();
        }).detach();
    };
    kh::test::Script script;
    script
        .Then([](Idle i) { return i == Idle::KeyRead && ScreenShows("Haluatko peliohjeet?"); },
              [&](kh::test::WindowProbe&) {
                  Describe();
                  measure("first offer (key read, cursor blinking)", "n");
              })
        .Then([](Idle i) { return i == Idle::KeyRead && ScreenShows("Haluatko taustatarinan?"); },
              [](kh::test::WindowProbe&) { PushText("n"); })
        .Then([](Idle i) { return i == Idle::KeyRead && kh::ScreenRows() == 50; },
              [&](kh::test::WindowProbe&) { measure("score screen (key read, no cursor)", " "); })
        // The whole intro, up to the landscape running without pause (some 25 s).
        .Then([](Idle i) { return i == Idle::KeyPoll && ScreenShows("Odottelen nappija."); },
              [&](kh::test::WindowProbe&) { measure("landscape without pause (key tests)", "x"); })
        .Then([](Idle i) { return i == Idle::Delay && ScreenShows("Montako kasettia ostat?"); },
              [&](kh::test::WindowProbe&) {
                  measure("first number prompt (animated figure)", nullptr);
              });
    kh::test::Watchdog watchdog(60);
    kh::test::PlayInWindow(kh::PlayProgram, script);
    return script.StepsDone() == script.Steps() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "frames";
    if (mode == "frames") return Frames(argc > 2 ? std::stoi(argv[2]) : 200);
    if (mode == "waits") return Waits();
    std::fputs("usage: window_bench frames [N] | waits\n", stderr);
    return 2;
}
