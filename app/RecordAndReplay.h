#pragma once
// What --record and --replay put around a run: the recording file and its header, the
// recorded score table, and the front-end layers that record or replay.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "console/Program.h"
#include "frontends/keyscript/KeyScript.h"
#include "frontends/keyscript/RecordingFile.h"

namespace kh {

// Reads and parses a key script or recording; on failure `error` is one line naming the file
// and, when the text is at fault, the line.
std::optional<KeyScript> LoadKeyScript(const std::string& path, std::string* error);

// Fixes the seed (the given one, or the clock's) and the score table (the given one, or what
// the score file holds now) the game will start from, and writes them at the head of a new
// recording at `path`. Null, with `error`, when the file cannot be made.
std::unique_ptr<RecordingFile> StartRecording(const std::string& path,
                                              std::optional<std::uint32_t> seed,
                                              std::optional<ScoreFileImage> scores,
                                              std::string* error);

// The game with a Recorder between the console and the front-end that runs it, whose key
// reads block on the real clock.
Program Recorded(RecordingFile& file);

// The game played from the recording `script` on the front-end that runs it, at `speed`. A
// drift, or the end of a recording cut mid-line, leaves its line in `said`.
Program Replayed(const KeyScript& script, const std::string& file, double speed, std::string* said);

// Seed and score table of a replay, which never saves the scores.
void PrepareReplay(const KeyScript& script);

}  // namespace kh
