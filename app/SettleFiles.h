#pragma once
// Before any front-end starts: where this run reads and writes, settled with the real
// environment. The game opens its data files by their bare names, as it always did, so the
// run moves into the data folder once every path the player gave has been made absolute.
#include "app/CommandLine.h"
#include "app/DataLocation.h"

namespace kh {

LookupInput LookupFromEnvironment(const Options& o);

// Says why the run cannot start and returns its status, or points the score table at its
// file (and the folder its first save makes), makes the option paths absolute, enters the
// data folder and returns 0.
int SettleRunFiles(const RunFiles& files, Options& o);

}  // namespace kh
