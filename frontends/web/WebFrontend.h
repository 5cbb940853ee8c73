#pragma once
// The text screen on a page's canvas: cells drawn with the CP437 fonts at 640 x 400, keys
// from the page, real time. The program keeps its one thread; every wait (a key read, a key
// test that spins, a delay) hands control back to the browser until a key or the time comes.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "console/Frontend.h"
#include "console/ShownScreen.h"
#include "frontends/raster/ScreenFrame.h"
#include "frontends/toolkit/DelayPacer.h"
#include "frontends/toolkit/SpinGovernor.h"

namespace kh::web {

class WebFrontend final : public Frontend {
  public:
    using Clock = std::chrono::steady_clock;

    WebFrontend();

    void Show(const ScreenView& view) override;
    bool KeyWaiting() override;
    std::uint8_t TakeKey() override;
    void Wait(int ms) override;

    // A key event from the page; true when the page keeps it from the browser.
    bool Key(std::string_view key, unsigned modifiers);
    // After the program's end: the last screen stays, its cursor blinking, for good.
    [[noreturn]] void Linger();

    // How many times the program has handed control to the browser.
    long Sleeps() const { return sleeps_; }
    // Key codes typed and not yet taken by the program.
    std::size_t KeysWaiting() const { return keys_.size(); }
    // True while the program waits in a key read with nothing left to take.
    bool Reading() const { return reading_; }
    // What the screen shows now, as its cells.
    const ShownScreen& Shown() const { return shown_; }

    // Why the program hands control to the browser; a delay sleeps at least once, so the page
    // stays alive under a program that runs late, and its first sleep is told apart.
    enum class SleepKind { KeyRead = 0, Delay = 1, DelayRest = 2, KeyTest = 3 };

  private:
    // Gives the browser control until `until`, or until a key comes (none: no time limit).
    void Sleep(std::optional<Clock::time_point> until, SleepKind kind);
    CellPlace Cursor() const;
    std::optional<Clock::time_point> NextFlip(Clock::time_point now) const;
    void UpdateCursor(Clock::time_point now);
    void Paint();

    ShownScreen shown_;
    ScreenFrame frame_;
    std::vector<std::uint32_t> rgba_;  // the picture in the canvas's byte order
    bool frameChanged_ = true;
    Clock::time_point blinkEpoch_{};

    std::deque<std::uint8_t> keys_;
    bool reading_ = false;
    long sleeps_ = 0;
    DelayPacer pacer_{Clock::now()};
    SpinGovernor governor_;
};

}  // namespace kh::web
