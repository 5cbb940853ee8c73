#pragma once
// Keys from the terminal, and the one place a terminal run sleeps: until a key, a signal's
// wake-up or a time limit.
#include <cstdint>
#include <deque>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace kh::terminal {

class TerminalInput {
  public:
    // After curses has started: keys come from a pad, so that reading never refreshes.
    void Start();

    // Takes every key curses can decode now.
    void ReadKeys();
    bool HasKey() const { return !keys_.empty(); }
    std::uint8_t TakeKey();
    // Reads what was typed and throws it away: keys for a screen the player cannot see.
    void DropTyped();

    // Sleeps until input (when `watchInput`), a signal or `timeoutUs` microseconds (forever
    // when negative). A terminal that hangs up meanwhile ends the run.
    void Sleep(long timeoutUs, bool watchInput);

  private:
    WINDOW* pad_ = nullptr;
    std::deque<std::uint8_t> keys_;
    int emptyReads_ = 0;  // wake-ups for input that gave no key
};

}  // namespace kh::terminal
