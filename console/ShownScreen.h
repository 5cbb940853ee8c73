#pragma once
// A front-end's own copy of what it was shown, kept up to date from the ScreenViews the console
// gives it: a front-end never reads the console's screen memory, so what it redraws later (a
// resize, a blinking cursor, the last screen after the run) is what it was shown.
#include <array>
#include <cstdint>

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

    // The player left the run on purpose (a replay stopped with q or Esc): nothing of it is to
    // stay on screen after it.
    void Dismiss() { dismissed_ = true; }
    bool Dismissed() const { return dismissed_; }

  private:
    std::array<std::uint8_t, kScreenBytes> cells_{};
    std::array<CellSpan, kScreenRowsMax> wholeRows_{};
    int rows_ = kShortScreenRows;
    int cursorColumn_ = 0;
    int cursorRow_ = 0;
    bool cursorVisible_ = true;
    bool dismissed_ = false;
};

}  // namespace kh
