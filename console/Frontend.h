#pragma once
// The seam between the console and whatever shows it: a terminal, a window, or the headless
// runner of the tests. The console owns the cells, the cursor and the diff against what was
// last shown; a front-end only shows cells, delivers key codes and keeps time. Nothing above
// the console knows which front-end is in use.
#include <cstdint>
#include <span>
#include <string>

#include "console/ScreenLayout.h"

namespace kh {

// A run of cells on one row that changed since the previous Show.
struct CellSpan {
    int row;
    int column;
    int length;
};

struct ScreenView {
    const std::uint8_t* cells;  // character then attribute, kRowBytes a row
    int rows;                   // kShortScreenRows or kTallScreenRows
    int cursorColumn;           // 0-based screen cell of the cursor
    int cursorRow;
    bool cursorVisible;
    bool modeChanged;                   // the number of rows differs from the previous Show
    std::span<const CellSpan> changed;  // every cell that differs from the previous Show
};

class Frontend {
  public:
    virtual ~Frontend() = default;

    // Brings what the player sees up to date. The console calls this before every wait (a key
    // read, a key test, a delay), so a front-end never needs to draw on its own initiative.
    // `changed` may be empty; after a mode change it covers the whole screen.
    virtual void Show(const ScreenView& view) = 0;

    // False for a front-end that never reads `changed`, only the cells when it needs them:
    // the console then spares itself the diff and gives `changed` empty.
    virtual bool WantsChanges() const { return true; }

    // True while a key code is waiting. Never blocks and takes nothing.
    virtual bool KeyWaiting() = 0;

    // Takes the next key code, waiting as long as it takes. A key that yields two codes
    // (0 and a PC scan code) is delivered as two calls.
    virtual std::uint8_t TakeKey() = 0;

    // Lets `ms` milliseconds pass (nothing for 0 or less).
    virtual void Wait(int ms) = 0;

    // Words for the title of the window or the terminal, after the game's name (what a replay
    // is doing); empty: the game's name alone. A front-end without a title ignores them.
    virtual void Title(const std::string& /*words*/) {}

    // How many of the next key tests find nothing for certain while no time passes (a check
    // that keeps a recorded key from the tests that missed it); 0 when it cannot say. A loop
    // that only animates may then step its frames without drawing them...
    virtual std::uint32_t KeyTestsMissing() const { return 0; }
    // ...and count the tests those frames would have made, at most KeyTestsMissing().
    virtual void MissKeyTests(std::uint32_t /*tests*/) {}
};

}  // namespace kh
