#pragma once
// What sets the two programs apart. The launcher players run has no window: for --window it
// becomes the window program, which has the window built in and is otherwise the same game.
#include <string>

#include "app/CommandLine.h"
#include "console/Program.h"

namespace kh {

// Once the command line has parsed, before anything is read or written. The launcher
// replaces itself with the window program for a window run, the same arguments, and returns
// only when it cannot, with status 2 and one line saying why. Otherwise returns 0.
int HandOverWindowRun(const Options& o, char** argv);

// Runs `program` in a window as the window front-end does.
int RunInWindowHere(const Program& program);

// The launcher's file, from which the installed data are found; empty when unknown.
std::string LauncherPath();

// This program's own file (/proc/self/exe); empty when unknown.
std::string OwnFile();

}  // namespace kh
