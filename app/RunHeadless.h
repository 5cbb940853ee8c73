#pragma once
// The headless runner: the game played from a key script on the virtual clock, checked
// against the script's checks, recorded again when asked, and its last screen written out.
#include <optional>

#include "common/ScoreFileImage.h"
#include "frontends/keyscript/KeyScript.h"
#include "game/RunSetup.h"

namespace kh {

// `table` is the score table ApplyRunSetup fixed, for a recording's header. Returns the
// program's status, or the status of a drift, a recording or screen file that cannot be
// written.
int RunHeadless(const RunSetup& setup, const KeyScript& script,
                const std::optional<ScoreFileImage>& table);

}  // namespace kh
