#pragma once
// A front-end's own copy of what it was shown, kept up to date from the ScreenViews the console
// gives it: a front-end never reads the console's screen memory, so what it redraws later (a
// resize, a blinking cursor, the last screen after the run) is what it was shown.
#include <array>
#include <cstdint>
#include <functional>

#include "console/Frontend.h"

namespace kh {

class ShownScreen {
  public:
    ShownScreen();

    // Takes in what a Show gives: the whole screen after a mode change, else the changed runs.
    void Take(const ScreenView& view);

    const std::uint8_t* Cells() const { return cells_.data(); }
    int Rows() const { return rows_; }
    int CursorColumn() const { return cursorColumn_; }
    int CursorRow() const { return cursorRow_; }
    bool CursorVisible() const { return cursorVisible_; }

    // The whole screen as a view that covers every cell, as after a mode change.
    ScreenView View() const;

  private:
    std::array<std::uint8_t, kScreenBytes> cells_{};
    std::array<CellSpan, kScreenRowsMax> wholeRows_{};
    int rows_ = kShortScreenRows;
    int cursorColumn_ = 0;
    int cursorRow_ = 0;
    bool cursorVisible_ = true;
};

// A front-end that only looks: it keeps what it is shown, has no keys, and lets time pass at
// once. Attached for a moment after a run, it takes the screen as the program left it.
class ScreenCapture final : public Frontend {
  public:
    void Show(const ScreenView& view) override { screen_.Take(view); }
    bool KeyWaiting() override { return false; }
    std::uint8_t TakeKey() override { return 0; }
    void Wait(int) override {}

    const ShownScreen& Screen() const { return screen_; }

  private:
    ShownScreen screen_;
};

// The game as a front-end runs it: played on `frontend`, it gives the exit status and leaves in
// `last` the screen as the program left it, for a front-end that keeps it in view afterwards.
using Program = std::function<int(Frontend& frontend, ShownScreen& last)>;

}  // namespace kh
