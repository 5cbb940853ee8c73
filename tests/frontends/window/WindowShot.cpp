// Takes a screenshot from the window: plays the game's start-up with the data files of the
// current directory and writes the window's own pixels, as read back from it, to a PNG.
//
//   window_shot OUT.png [offer|scores|prompt] [seed]
//
// offer: the instructions offer in 80 x 25; scores: the score screen; prompt (the default):
// the first episode's number prompt with its figure. Runs on any SDL video driver, for
// instance SDL_VIDEODRIVER=offscreen, or under Xvfb.
#include <png.h>

#include <cstdio>
#include <string>

#include "common/random.h"
#include "console/ConsoleEngine.h"
#include "frontends/window/RunInWindow.h"
#include "game/EarlyEnd.h"
#include "tests/frontends/window/WindowTestSupport.h"

namespace {

bool WritePng(const std::string& path, const kh::test::Pixels& p) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(p.rgb.size() * 3);
    for (const std::uint32_t v : p.rgb) {
        rgb.push_back(static_cast<std::uint8_t>(v >> 16));
        rgb.push_back(static_cast<std::uint8_t>(v >> 8));
        rgb.push_back(static_cast<std::uint8_t>(v));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGB;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok && !p.rgb.empty();
}

}  // namespace

int main(int argc, char** argv) {
    using kh::test::Idle;
    using kh::test::PushText;
    using kh::test::ScreenShows;
    if (argc < 2) {
        std::fputs("usage: window_shot OUT.png [offer|scores|prompt] [seed]\n", stderr);
        return 2;
    }
    const std::string out = argv[1];
    const std::string moment = argc > 2 ? argv[2] : "prompt";
    kh::FixSeed(argc > 3 ? static_cast<std::uint32_t>(std::stoul(argv[3])) : 1);
    bool written = false;
    const auto shoot = [&](kh::test::WindowProbe& w) {
        written = WritePng(out, w.Read());
        kh::test::PushQuit();
    };
    kh::test::Script script;
    script
        .Then([](Idle i) { return i == Idle::KeyRead && ScreenShows("Haluatko peliohjeet?"); },
              [&](kh::test::WindowProbe& w) { moment == "offer" ? shoot(w) : PushText("n"); })
        .Then([](Idle i) { return i == Idle::KeyRead && ScreenShows("Haluatko taustatarinan?"); },
              [](kh::test::WindowProbe&) { PushText("n"); })
        .Then([](Idle i) { return i == Idle::KeyRead && kh::ScreenRows() == 50; },
              [&](kh::test::WindowProbe& w) { moment == "scores" ? shoot(w) : PushText(" "); })
        .Then([](Idle i) { return i == Idle::Delay; },
              [](kh::test::WindowProbe&) { PushText("x"); })
        // A few frames into the figure's animation.
        .Then([](Idle i) { return i == Idle::Delay && ScreenShows("Montako kasettia ostat?"); },
              [](kh::test::WindowProbe&) {})
        .Then([](Idle i) { return i == Idle::Delay; }, [](kh::test::WindowProbe&) {})
        .Then([](Idle i) { return i == Idle::Delay; }, shoot);
    kh::test::Watchdog watchdog(60);
    kh::test::PlayInWindow(kh::PlayProgram, script);
    if (!written) {
        std::fprintf(stderr, "window_shot: no screenshot taken (stopped after step %zu)\n",
                     script.StepsDone());
        return 1;
    }
    return 0;
}
