#pragma once
// In-process runs in a window on SDL's offscreen driver: events pushed as a player would make
// them, the window's pixels read back, a watchdog so that a run that stops listening ends.
#include <SDL.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frontends/window/SdlWindowFrontend.h"

namespace kh::test {

using Idle = SdlWindowFrontend::Idle;

void PushText(const char* utf8);
void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE);
void PushQuit();

// The screen as text (UTF-8, a line a row), to see where the program is.
std::string ScreenNow();
bool ScreenShows(const std::string& text);

// Steps of a run: the first step whose moment has come acts, once, then the next one waits.
class Script {
  public:
    struct Step {
        std::function<bool(Idle)> when;
        std::function<void(SdlWindowFrontend&)> act;
    };
    Script& Then(std::function<bool(Idle)> when, std::function<void(SdlWindowFrontend&)> act) {
        steps_.push_back({std::move(when), std::move(act)});
        return *this;
    }
    void operator()(SdlWindowFrontend& window, Idle what) {
        if (next_ < steps_.size() && steps_[next_].when(what)) steps_[next_++].act(window);
    }
    std::size_t StepsDone() const { return next_; }
    std::size_t Steps() const { return steps_.size(); }

  private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

// Closes the window after `seconds` unless the run ended first.
class Watchdog {
  public:
    explicit Watchdog(int seconds);
    ~Watchdog();
    bool Fired() const { return fired_; }

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool stop_ = false;
    bool fired_ = false;
    std::thread thread_;
};

// The window shows exactly what --png draws for the console's cells: every window row is a
// picture row, in order, each picture row at least once (400 lines shown as 480). With
// `cursorMayShow`, the cursor's underline may be lit over the cursor's cell.
void ExpectWindowShowsCells(SdlWindowFrontend& window, bool cursorMayShow);

// `game` run in a window as app/main.cpp runs the program, behind the console.
int PlayInWindow(std::function<int()> game, const std::function<void(SdlWindowFrontend&)>& prepare);

}  // namespace kh::test
