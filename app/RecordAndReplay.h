#pragma once
// What --record and --replay put around a run: the recording file and its header, the
// recorded score table, and the front-end layers that record or replay.
#include <memory>
#include <optional>
#include <string>

#include "console/Program.h"
#include "frontends/keyscript/KeyScript.h"
#include "frontends/keyscript/RecordingFile.h"
#include "game/RunSetup.h"

namespace kh {

// Reads and parses a key script or recording; on failure `error` is one line naming the file
// and, when the text is at fault, the line.
std::optional<KeyScript> LoadKeyScript(const std::string& path, std::string* error);

// A new recording at the setup's `record`, its header the seed, the language and the score
// table (`table`, as ApplyRunSetup fixed it) the game starts from. Null, with `error`, when
// the file cannot be made.
std::unique_ptr<RecordingFile> StartRecording(const RunSetup& setup, const ScoreFileImage& table,
                                              std::string* error);

// The game with a Recorder between the console and the front-end that runs it, whose key
// reads block on the real clock.
Program Recorded(RecordingFile& file);

// The game played from the recording `script` on the front-end that runs it, at `speed`. A
// drift, or the end of a recording cut mid-line, leaves its line in `said`.
Program Replayed(const KeyScript& script, const std::string& file, double speed, std::string* said);

}  // namespace kh
