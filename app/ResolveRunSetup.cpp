#include "app/ResolveRunSetup.h"

#include <filesystem>

#include "console/Language.h"

namespace kh {
namespace {

// A path the player gave, as it will be found from the data folder the run moves into.
std::string FromStart(const std::string& path, const std::string& currentDir, bool moves) {
    if (path.empty() || !moves || std::filesystem::path(path).is_absolute()) return path;
    return (std::filesystem::path(currentDir) / path).string();
}

}  // namespace

ResolvedSetup ResolveRunSetup(const Options& o, const RunEnvironment& env, const RunFiles& files,
                              const std::optional<KeyScript>& script) {
    ResolvedSetup resolved;
    RunSetup& s = resolved.setup;
    s.player = o.headless ? Player::Headless : o.window ? Player::Window : Player::Terminal;
    s.replay = !o.replay.empty();
    s.script = o.headless ? o.keys : o.replay;
    s.speed = o.speed;
    if (s.replay && script && !script->seed) {
        resolved.error = s.script + ": no seed item: not a recording";
        return resolved;
    }

    // --lang, else the language a recording was played in; headless runs stay the same in
    // any environment, so only the others read the locale.
    if (!o.lang.empty())
        s.language = o.lang;
    else if (script && script->lang)
        s.language = *script->lang;
    else
        s.language = o.headless ? std::string(Languages().front())
                                : std::string(LanguageFromLocale(env.getenv));

    const bool recording = !o.record.empty();
    if (s.replay) {
        // A replay plays as it was recorded and leaves the player's list alone.
        s.seed = script->seed;
        s.scores = script->scores;
        s.saveScores = false;
    } else {
        // --seed wins over a script's.
        s.seed = o.seed ? o.seed : script ? script->seed : std::nullopt;
        if (recording && !s.seed) s.seed = env.clockSeed;
        if (script) s.scores = script->scores;
        // A new recording writes down the table it starts from.
        s.pinScores = recording && !s.scores;
        // Checking a recording plays against the table it carries and touches no list of the
        // player's unless one is named; a run that records it again keeps its result.
        if (s.scores && !recording && o.scores.empty()) s.saveScores = false;
    }

    s.scoreFile = files.scoreFile;
    s.scoreFolder = files.scoreFolder;
    // The game opens its data by their bare names: the run enters their folder, and every
    // path still to be opened then is taken from where the run started.
    const bool moves = !files.dataInCurrentDir;
    s.dataDir = moves ? files.dataDir : std::string();
    s.record = FromStart(o.record, env.currentDir, moves);
    s.screen = FromStart(o.screen, env.currentDir, moves);
    s.cells = FromStart(o.cells, env.currentDir, moves);
    s.png = FromStart(o.png, env.currentDir, moves);
    return resolved;
}

}  // namespace kh
