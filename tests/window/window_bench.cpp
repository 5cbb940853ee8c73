// Measures what the window costs: one whole 80 x 50 frame drawn and shown, and a frame where
// nothing but the cursor blinks. Not a test: run it by hand on the display to be measured.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "console/Frontend.h"
#include "frontends/window/SdlWindowFrontend.h"

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::stoi(argv[1]) : 200;
    std::string error;
    auto window = kh::SdlWindowFrontend::Open(error);
    if (!window) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return 2;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->Renderer(), &info);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window->Renderer(), &w, &h);
    std::vector<std::uint8_t> cells(8000);
    std::vector<kh::CellSpan> spans;
    for (int r = 0; r < 50; ++r) spans.push_back({r, 0, 80});
    using Clock = std::chrono::steady_clock;
    const auto timeFrames = [&](bool whole) {
        const double start = CpuMs();
        for (int f = 0; f < frames; ++f) {
            for (std::size_t i = 0; i < cells.size(); i += 2) {
                cells[i] = static_cast<std::uint8_t>(176 + (i / 2 + f) % 3);
                cells[i + 1] = static_cast<std::uint8_t>((i / 2 + f) & 0x7F);
            }
            kh::ScreenView view{cells.data(), 50, 0, 0, !whole, f == 0, {}};
            if (whole) view.changed = spans;
            window->Show(view);
            window->Wait(20);  // the shortest delay of the game; the frame is shown in it
        }
        return (CpuMs() - start) / frames;
    };
    const double whole = timeFrames(true);
    const double still = timeFrames(false);
    std::printf(
        "renderer %s, window %d x %d, processor time a frame (all threads):\n"
        "  every cell changed: %.2f ms\n  nothing changed:    %.2f ms\n",
        info.name, w, h, whole, still);
    // Wall time of drawing and showing one whole frame, read back so that it has surely
    // been drawn.
    const auto start = Clock::now();
    for (int f = 0; f < frames; ++f) window->ReadWindowPixels();
    std::printf("  render, read back and present: %.2f ms wall\n",
                std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames);
    return 0;
}
