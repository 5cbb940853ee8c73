#pragma once
// Ending the program from deep inside play (a missing picture, a script that ran out of keys,
// a signal) unwinds to the entry point instead of calling exit(), so front-ends can give the
// terminal back and headless runs can still write their outputs.

namespace kh {

struct ProgramExit {
    int status;
    // True when the run was cut short from outside (a signal, a closed window): the score
    // table is saved first so that no result of the run is lost.
    bool saveScores = false;
};

}  // namespace kh
