/*
 * Runs Main and turns a ProgramExit thrown out of it into an exit status, saving the score list
 * first when the cause calls for it.
 */
#include "game/EarlyEnd.h"

#include "game/Main.h"
#include "scores/ScoreTable.h"

namespace kh {

bool KeepsScores(ExitCause cause) {
    switch (cause) {
        case ExitCause::Signal:
        case ExitCause::WindowClosed:
            return true;
        case ExitCause::Failure:
        case ExitCause::OutOfKeys:
            return false;
    }
    // Reached only by a value outside the cases above, which then saves nothing.
    return false;
}

void EndEarly(ExitCause cause) {
    if (KeepsScores(cause)) SaveScores();
}

int PlayProgram() {
    try {
        return Main();
    } catch (const ProgramExit& e) {
        EndEarly(e.cause);
        return e.status;
    }
}

}  // namespace kh
