#include "tests/frontends/window/WindowTestSupport.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <set>

#include "app/ConsoleRun.h"
#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "frontends/headless/ScreenDump.h"
#include "frontends/raster/ScreenPng.h"
#include "frontends/raster/ScreenRaster.h"
#include "frontends/window/RunInWindow.h"
#include "tests/frontends/raster/PngFile.h"

namespace kh::test {

void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

std::string ScreenNow() {
    return headless::ScreenText(ruutu, ScreenRows());
}

bool ScreenShows(const std::string& text) {
    return ScreenNow().find(text) != std::string::npos;
}

// Signals sent to the process during a run are the window's to take.
std::thread StartWithSignalsBlocked(std::function<void()> body) {
    sigset_t signals, previous;
    sigemptyset(&signals);
    for (const int s : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&signals, s);
    pthread_sigmask(SIG_BLOCK, &signals, &previous);
    std::thread thread(std::move(body));
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return thread;
}

SDL_Window* WindowProbe::Sdl() {
    // SDL numbers its windows from 1, and the front-end opens one.
    for (Uint32 id = 1; id < 1u << 16; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

Pixels WindowProbe::Read() {
    // A paint is held back a display refresh at most. The first delay may end at once (it
    // counts from the program's last wait), the second lasts longer than a refresh.
    Let(1);
    Let(40);
    return ReadNow();
}

Pixels WindowProbe::ReadNow() {
    SDL_Renderer* renderer = SDL_GetRenderer(Sdl());
    Pixels pixels;
    SDL_GetRendererOutputSize(renderer, &pixels.width, &pixels.height);
    pixels.rgb.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
    // The software renderer draws into the window's own surface: what it reads is what the
    // last paint showed.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.rgb.data(),
                             pixels.width * 4) != 0)
        pixels.rgb.clear();
    for (std::uint32_t& p : pixels.rgb) p &= 0xFFFFFF;
    return pixels;
}

bool IdleWatch::KeyWaiting() {
    if (window_.KeyWaiting()) return true;
    hook_(Idle::KeyPoll, probe_);
    return false;
}

std::uint8_t IdleWatch::TakeKey() {
    if (!window_.KeyWaiting()) hook_(Idle::KeyRead, probe_);
    return window_.TakeKey();
}

void IdleWatch::Wait(int ms) {
    if (ms > 0) hook_(Idle::Delay, probe_);
    window_.Wait(ms);
}

Watchdog::Watchdog(int seconds)
    : thread_(StartWithSignalsBlocked([this, seconds] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return stop_; })) {
              fired_ = true;
              PushQuit();
          }
      })) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    done_.notify_all();
    thread_.join();
}

void ExpectWindowShowsCells(WindowProbe& window, bool cursorMayShow) {
    const int rows = ScreenRows();
    ASSERT_TRUE(WriteScreenPng("expected.png", ruutu, rows));
    const RgbImage png = ReadPng("expected.png");
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 400);
    // The same picture with the cursor lit, as the rasteriser draws it over its cell.
    std::vector<std::uint32_t> lit = png.pixels;
    if (cursorMayShow) {
        text_info info{};
        gettextinfo(&info);
        const int column = info.winleft - 1 + info.curx - 1;
        const int row = info.wintop - 1 + info.cury - 1;
        DrawCursor(lit, ruutu, rows, column, row);
    }
    const Pixels shown = window.Read();
    // The offscreen desktop is 1024 x 768: one whole scale, the picture fills the window.
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 480);
    ASSERT_EQ(shown.rgb.size(), 640u * 480u);
    const auto rowMatches = [&](int y, int source) {
        const std::uint32_t* w = shown.rgb.data() + y * 640;
        return std::memcmp(w, png.pixels.data() + source * 640, 640 * 4) == 0 ||
               std::memcmp(w, lit.data() + source * 640, 640 * 4) == 0;
    };
    // Picture rows a window row can stand for, going down by none or one a row.
    std::set<int> reachable;
    if (rowMatches(0, 0)) reachable.insert(0);
    for (int y = 1; y < 480 && !reachable.empty(); ++y) {
        std::set<int> next;
        for (const int r : reachable)
            for (const int candidate : {r, r + 1})
                if (candidate < 400 && rowMatches(y, candidate)) next.insert(candidate);
        if (next.empty())
            ADD_FAILURE() << "window row " << y << " is no picture row after "
                          << *reachable.rbegin();
        reachable = std::move(next);
    }
    EXPECT_TRUE(reachable.count(399)) << "the window does not end on the last picture row";
}

Program WatchedBy(const IdleHook& hook, Program program) {
    return [hook, program = std::move(program)](Frontend& window, ShownScreen& last) {
        IdleWatch watch(window, hook);
        const int status = program(watch, last);
        watch.ProgramEnded();
        return status;
    };
}

int PlayInWindow(std::function<int()> game, const IdleHook& hook) {
    return RunInWindow(WatchedBy(hook, OnConsole(std::move(game))));
}

int PlayInWindow(std::function<int()> game, Script& script) {
    return PlayInWindow(std::move(game),
                        [&script](Idle what, WindowProbe& window) { script(what, window); });
}

}  // namespace kh::test
