#pragma once
// The run setup made from what a run is started with: every rule of which option, script or
// environment wins, and nothing else. Pure: it reads no file and no variable of its own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/DataLocation.h"
#include "frontends/keyscript/KeyScript.h"
#include "game/RunSetup.h"

namespace kh {

struct RunEnvironment {
    std::function<const char*(const char*)> getenv;  // the locale's variables
    std::uint32_t clockSeed = 0;  // the seed the clock gives now: a recording needs one at once
    std::string currentDir;       // absolute, where the run was started
};

struct ResolvedSetup {
    RunSetup setup;
    std::string error;  // one line when the script cannot be played as asked
};

// `script` is the key script of --headless --keys or the recording of --replay, read already.
ResolvedSetup ResolveRunSetup(const Options& o, const RunEnvironment& env, const RunFiles& files,
                              const std::optional<KeyScript>& script);

}  // namespace kh
