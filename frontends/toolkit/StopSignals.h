#pragma once
// Ctrl-C, SIGTERM and SIGHUP end a run the same way in every front-end: the signal only leaves
// a note, the front-end's next wait ends the run with status 128 + the signal's number, and the
// game decides what is kept. A wait that blocks watches WakeFd() so that it ends when a note
// arrives. A signal that whoever started the program chose to ignore (nohup) stays ignored.
namespace kh {

// The status of a run a signal stopped, as a shell reports a process the signal killed.
constexpr int StopStatus(int signal) {
    return 128 + signal;
}

// Ends the run for `signal` from inside a front-end's wait.
[[noreturn]] void StopForSignal(int signal);

class StopSignalNotes {
  public:
    StopSignalNotes();   // installs the handlers and forgets any earlier note
    ~StopSignalNotes();  // puts the previous handlers back
    StopSignalNotes(const StopSignalNotes&) = delete;
    StopSignalNotes& operator=(const StopSignalNotes&) = delete;

    // The signal that asked the program to end, or 0.
    static int PendingStop();
    // Ends the run when a stop signal has come.
    static void CheckStop();
    // The read end of the wake-up pipe (-1 when there is none), and emptying it.
    static int WakeFd();
    static void DrainWake();
    // Wakes a wait on WakeFd(); safe to call from a signal handler.
    static void WakeFromHandler();
};

}  // namespace kh
