/*
 * Turns a ProgramExit thrown from Main into a return status, saving scores only for the causes
 * KeepsScores accepts; a normal return saves nothing at this level.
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
    return false;
}

int PlayProgram() {
    try {
        return Main();
    } catch (const ProgramExit& e) {
        if (KeepsScores(e.cause)) SaveScores();
        return e.status;
    }
}

}  // namespace kh
