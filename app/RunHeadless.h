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

// A headless run that cannot start for want of its pictures still writes its screen files:
// the screen as the game had it when it missed the first one. Returns `status`, or that of a
// screen file that cannot be written.
int RefusedHeadless(const RunSetup& setup, const KeyScript& script, int status);

}  // namespace kh
