#pragma once
// Ending the program from deep inside play (a missing picture, a script that ran out of keys,
// a signal) unwinds to the entry point instead of calling exit(), so front-ends can give the
// terminal back and headless runs can still write their outputs. The exit says why the run
// ended; what that means for the score list is the game's to decide, not the front-end's.

namespace kh {

enum class ExitCause {
    Failure,       // the program cannot go on (a data file it cannot use)
    Signal,        // SIGINT, SIGTERM or SIGHUP from outside
    WindowClosed,  // the player closed the window
    OutOfKeys,     // a headless script ran out of keys or reached its stop
};

struct ProgramExit {
    int status;
    ExitCause cause = ExitCause::Failure;
};

}  // namespace kh
