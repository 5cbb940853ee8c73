#pragma once
// How a run ends when something stops it early, decided here and not in the front-ends: the
// player's own ways out (a stop signal, closing the window) keep the score list as it stands,
// while a program error or a headless script that ran out of keys leaves the file alone.
#include "common/ProgramExit.h"

namespace kh {

// Whether an early end of this cause saves the score list (it is never saved before it was
// loaded: the score table itself refuses that).
bool KeepsScores(ExitCause cause);

// What an early end of this cause keeps, kept: the score list saved when the cause keeps it.
void EndEarly(ExitCause cause);

// The program as a front-end runs it: Main, or for a run cut short, the exit's status once
// the list was saved if the cause keeps it.
int PlayProgram();

}  // namespace kh
