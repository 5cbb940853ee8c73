#pragma once
// Before any front-end starts: where this run reads and writes, settled with the real
// environment. The game opens its data files by their bare names, as it always did, so the
// run moves into the data folder; the setup has every path the player gave as it is found
// from there.
#include "app/CommandLine.h"
#include "app/DataLocation.h"
#include "game/RunSetup.h"

namespace kh {

LookupInput LookupFromEnvironment(const Options& o);

// Says why the run cannot start and returns its status, or enters the setup's data folder
// and returns 0.
int SettleRunFiles(const RunFiles& files, const RunSetup& setup);

}  // namespace kh
