#pragma once
// Signals while the terminal is in the game's hands. The stop signals leave a note (see
// StopSignalNotes), and so do a window size change, Ctrl-Z and a continue; the game's next
// wait acts on them. A
// crash signal puts the terminal back as far as a signal handler can and then takes its course.
#include <termios.h>

#include <string_view>

#include "frontends/toolkit/StopSignals.h"

namespace kh::terminal {

class TerminalSignals {
  public:
    TerminalSignals();   // installs the handlers
    ~TerminalSignals();  // puts the previous handlers back
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // True once for every window size change.
    static bool TakeResize();

    // From now on Ctrl-Z (SIGTSTP) and SIGCONT leave notes too: before curses starts, so that
    // curses installs no handler of its own. The game's next wait gives the terminal back,
    // stops with StopHere, and paints everything again when it goes on.
    static void CatchSuspend();
    static bool TakeSuspend();
    static bool TakeContinued();  // also after a stop from outside (SIGSTOP)
    static void StopHere();

    // What a crash handler does before the signal goes on: write `resetBytes` to standard
    // output, restore `settings` on standard input, and copy the held error output (`heldFd`)
    // to `errorFd`, the real standard error. An empty reset and fds of -1 do nothing.
    static void SetCrashRestore(std::string_view resetBytes, const termios* settings);
    static void SetHeldErrors(int heldFd, int errorFd);

  private:
    StopSignalNotes stops_;
};

}  // namespace kh::terminal
