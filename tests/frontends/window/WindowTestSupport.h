#pragma once
// In-process runs in a window on SDL's offscreen driver: events pushed as a player would make
// them, a front-end between the console and the window that lets a test act each time the
// program is about to wait, the window's pixels read back from SDL, and a watchdog so that a
// run that stops listening ends.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/Frontend.h"
#include "console/Program.h"

namespace kh::test {

void PushText(const char* utf8);
void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE);
void PushQuit();

// The screen as text (UTF-8, a line a row), to see where the program is.
std::string ScreenNow();
bool ScreenShows(const std::string& text);

// A thread for the test's own work during a run: the stop signals sent to the process are the
// window's to take, so it starts with them blocked.
std::thread StartWithSignalsBlocked(std::function<void()> body);

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0x00RRGGBB, a row after another
};

// The window seen from outside its front-end: the SDL window it opened, and time for it to go
// on by itself.
class WindowProbe {
  public:
    explicit WindowProbe(Frontend& window) : window_(window) {}
    // The one window there is.
    static SDL_Window* Sdl();
    // The window runs its own loop for `ms`: it blinks, and paints what it held back.
    void Let(int ms) { window_.Wait(ms); }
    // The pixels as last painted, once a paint held back has gone out.
    Pixels Read();
    // The pixels as last painted, at once.
    static Pixels ReadNow();

  private:
    Frontend& window_;
};

// Each time the program is about to wait: a key read with no key there, a key test that found
// none, a delay. ExitScreen comes once the program has ended and before its last screen stays:
// a key typed then is typed ahead and dropped, a close or a signal ends the exit screen.
enum class Idle { KeyRead, Delay, KeyPoll, ExitScreen };
using IdleHook = std::function<void(Idle, WindowProbe&)>;

// Passes everything on to the window, and tells `hook` when the program is about to wait.
class IdleWatch final : public Frontend {
  public:
    IdleWatch(Frontend& window, IdleHook hook)
        : window_(window), probe_(window), hook_(std::move(hook)) {}
    void Show(const ScreenView& view) override { window_.Show(view); }
    bool KeyWaiting() override;
    std::uint8_t TakeKey() override;
    void Wait(int ms) override;
    // The program has ended.
    void ProgramEnded() { hook_(Idle::ExitScreen, probe_); }

  private:
    Frontend& window_;
    WindowProbe probe_;
    IdleHook hook_;
};

// Steps of a run: the first step whose moment has come acts, once, then the next one waits.
class Script {
  public:
    using Act = std::function<void(WindowProbe&)>;
    struct Step {
        std::function<bool(Idle)> when;
        Act act;
    };
    Script& Then(std::function<bool(Idle)> when, Act act) {
        steps_.push_back({std::move(when), std::move(act)});
        return *this;
    }
    void operator()(Idle what, WindowProbe& window) {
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
void ExpectWindowShowsCells(WindowProbe& window, bool cursorMayShow);

// `program` with the window behind an IdleWatch that tells `hook`.
Program WatchedBy(const IdleHook& hook, Program program);

// `game` run in a window as app/main.cpp runs the program, behind the console, with `hook`
// told of every wait.
int PlayInWindow(std::function<int()> game, const IdleHook& hook);
int PlayInWindow(std::function<int()> game, Script& script);

}  // namespace kh::test
