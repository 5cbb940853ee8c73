#pragma once
// Holds back what is written to a terminal's standard error while the game has the screen,
// and writes it out once the terminal is given back, so that a message (a missing picture
// file) neither tears up the game's screen nor vanishes with it.

namespace kh::terminal {

class StderrHold {
  public:
    StderrHold();  // holds only when standard error is a terminal
    ~StderrHold();
    StderrHold(const StderrHold&) = delete;
    StderrHold& operator=(const StderrHold&) = delete;

    // Puts standard error back and writes out what was held. Later calls do nothing.
    void Release();

    int heldFd() const { return held_; }
    int realFd() const { return real_; }

  private:
    int real_ = -1;
    int held_ = -1;
};

}  // namespace kh::terminal
