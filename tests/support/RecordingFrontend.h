#pragma once
// The headless front-end with a memory, for tests of the program's own functions: it plays a
// key script on the virtual clock, and keeps the screen it was shown at every key read and
// every pause, and every screen it was shown once asked to.
#include <cstdint>
#include <vector>

#include "console/Frontend.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/keyscript/KeyScript.h"

namespace kh::test {

// One Show as the front-end got it.
struct Shown {
    std::uint64_t time = 0;  // virtual ms
    int rows = 0;
    bool modeChanged = false;
    std::vector<CellSpan> changed;
    std::vector<std::uint8_t> cells;  // rows * kRowBytes
    int cursorColumn = 0;
    int cursorRow = 0;
    bool cursorVisible = false;

    std::uint8_t Char(int column, int row) const { return cells.at(CellOffset(row, column)); }
    std::uint8_t Attr(int column, int row) const { return cells.at(CellOffset(row, column) + 1); }
};

// A delay the program asked for, and what stood on the screen while it ran.
struct Pause {
    int ms = 0;
    Shown screen;
};

class RecordingFrontend final : public Frontend {
  public:
    explicit RecordingFrontend(KeyScript script) : keys_(std::move(script)) {}

    void Show(const ScreenView& view) override;
    bool KeyWaiting() override { return keys_.KeyWaiting(); }
    std::uint8_t TakeKey() override;
    void Wait(int ms) override;

    std::uint64_t Now() const { return keys_.Now(); }
    // Every Show from now on is kept in Shows().
    void KeepShows() { keepShows_ = true; }
    const std::vector<Shown>& Shows() const { return shows_; }
    // The screen at each key read, in order.
    const std::vector<Shown>& AtKeyReads() const { return atKeyReads_; }
    const std::vector<Pause>& Pauses() const { return pauses_; }

  private:
    headless::HeadlessFrontend keys_;
    Shown last_;
    bool keepShows_ = false;
    std::vector<Shown> shows_;
    std::vector<Shown> atKeyReads_;
    std::vector<Pause> pauses_;
};

}  // namespace kh::test
