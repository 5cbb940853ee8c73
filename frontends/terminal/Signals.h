#pragma once
// Signals while the terminal is in the game's hands. Ctrl-C, SIGTERM and SIGHUP only leave a
// note, and so does a window size change; the game's next wait acts on them. A blocking wait
// watches WakeFd() so that it ends when a note arrives. A crash signal puts the terminal
// back as far as a signal handler can and then takes its course.
#include <termios.h>

#include <string_view>

namespace kh::terminal {

class SignalWatch {
  public:
    SignalWatch();   // installs the handlers
    ~SignalWatch();  // puts the previous handlers back
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // The read end of the wake-up pipe, and emptying it after a wake-up.
    static int WakeFd();
    static void DrainWake();
    // The signal that asked the program to end (SIGINT, SIGTERM, SIGHUP), or 0.
    static int PendingStop();
    // True once for every window size change.
    static bool TakeResize();

    // What a crash handler does before the signal goes on: write `resetBytes` to standard
    // output, restore `settings` on standard input, and copy the held error output (`heldFd`)
    // to `errorFd`, the real standard error. An empty reset and fds of -1 do nothing.
    static void SetCrashRestore(std::string_view resetBytes, const termios* settings);
    static void SetHeldErrors(int heldFd, int errorFd);
};

}  // namespace kh::terminal
