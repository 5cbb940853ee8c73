/*
 * Prepares recorded and replayed runs: the parsed key script, the new recording file, and the
 * Program that puts a layer between console and front-end. Recorded and Replayed play nothing
 * themselves; the game runs when the returned Program is called, so the file, script and `said`
 * they were given must outlive that call.
 */
#include "app/RecordAndReplay.h"

#include <chrono>
#include <utility>

#include "app/ConsoleRun.h"
#include "frontends/keyscript/RecordingLines.h"
#include "frontends/record/PacedReplay.h"
#include "frontends/record/Recorder.h"
#include "game/EarlyEnd.h"
#include "scores/ScoreTable.h"

namespace kh {
namespace {

std::uint64_t SteadyMs() {
    using namespace std::chrono;
    // Steady time does not jump when the system clock is set; just the difference between two
    // readings means anything.
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

std::optional<KeyScript> LoadKeyScript(const std::string& path, std::string* error) {
    KeyScriptResult read = ReadKeyScript(path);
    if (!read.error.empty()) {
        *error = read.error;
        return std::nullopt;
    }
    return std::move(read.script);
}

std::unique_ptr<RecordingFile> StartRecording(const RunSetup& setup, const ScoreFileImage& table,
                                              std::string* error) {
    // ResolveRunSetup has already given a recording its seed, from the clock if need be, so 0 is a
    // mere fallback.
    return RecordingFile::Create(setup.record,
                                 RecordingHeader(setup.seed.value_or(0), setup.language, table),
                                 ScoreFile(), error);
}

Program Recorded(RecordingFile& file) {
    return [&file](Frontend& frontend, ShownScreen& last) {
        Recorder recorder(frontend, file, SteadyMs);
        return PlayOnConsole(PlayProgram, recorder, last);
    };
}

Program Replayed(const KeyScript& script, const std::string& file, double speed,
                 std::string* said) {
    return [&script, file, speed, said](Frontend& frontend, ShownScreen& last) {
        PacedReplay replay(frontend, script, file, speed);
        int status = PlayOnConsole(PlayProgram, replay, last);
        if (replay.StoppedByKey()) last.Dismiss();
        if (replay.Finish()) status = kDriftStatus;
        *said = replay.Checks().Drift();
        // A drift's line takes precedence; the cut is mentioned when there was none.
        if (said->empty()) *said = CutNote(script, file, replay.Checks().ChecksHeld());
        return status;
    };
}

}  // namespace kh
