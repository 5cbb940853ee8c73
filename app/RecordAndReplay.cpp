#include "app/RecordAndReplay.h"

#include <chrono>
#include <utility>

#include "app/ConsoleRun.h"
#include "common/random.h"
#include "console/Language.h"
#include "frontends/record/PacedReplay.h"
#include "frontends/record/Recorder.h"
#include "game/EarlyEnd.h"
#include "scores/ScoreTable.h"

namespace kh {
namespace {

std::string Hex(const ScoreImage& image) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t b : image) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

std::uint64_t SteadyMs() {
    using namespace std::chrono;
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

std::unique_ptr<RecordingFile> StartRecording(const std::string& path,
                                              std::optional<std::uint32_t> seed,
                                              std::optional<ScoreImage> scores,
                                              std::string* error) {
    const std::uint32_t start = seed ? *seed : ClockSeed();
    const ScoreImage table = scores ? *scores : PeekScores();
    std::string header =
        "# Kasettihuma 2.0, a game as played: kasettihuma --replay FILE shows it again,\n"
        "# kasettihuma --headless --keys FILE verifies it, reading and writing no score list\n"
        "# (with --scores LIST the check saves its result there).\n";
    header += "seed " + std::to_string(start) + "\n";
    header += "lang " + std::string(CurrentLanguage()) + "\n";
    header += "scores " + Hex(table) + "\n";
    std::unique_ptr<RecordingFile> file = RecordingFile::Create(path, header, error);
    if (!file) return nullptr;
    FixSeed(start);
    PresetScores(table);
    return file;
}

Program Recorded(RecordingFile& file) {
    return [&file](Frontend& frontend, ShownScreen& last) {
        Recorder recorder(frontend, file, SteadyMs);
        return PlayOnConsole(PlayProgram, recorder, last);
    };
}

Program Replayed(const KeyScript& script, const std::string& file, double speed,
                 std::string* drift) {
    return [&script, file, speed, drift](Frontend& frontend, ShownScreen& last) {
        PacedReplay replay(frontend, script, file, speed);
        const int status = PlayOnConsole(PlayProgram, replay, last);
        *drift = replay.Checks().Drift();
        return status;
    };
}

void PrepareReplay(const KeyScript& script) {
    if (script.seed) FixSeed(*script.seed);
    if (script.scores) PresetScores(*script.scores);
    NeverSaveScores();
}

}  // namespace kh
