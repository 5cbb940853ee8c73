/*
 * Plays or replays one game in the window frontend inside the test process and hands back what it
 * left behind. Both entry points take the same path: reset the program, copy the two picture files
 * into a scratch folder, make that folder the current one, build a setup from command-line words,
 * then run the window with an idle hook standing in for the player. File names such as game.rec
 * are relative, so the change of folder has to come before the setup and is undone only after the
 * run.
 */
#include "tests/frontends/record/WindowGames.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RecordAndReplay.h"
#include "app/ResolveRunSetup.h"
#include "common/random.h"
#include "frontends/window/RunInWindow.h"
#include "game/ResetProgram.h"
#include "tests/support/RunProgram.h"

namespace kh::test {
namespace {

// The setup the entry point makes of `args` in the current folder, which holds the data, in
// an environment without a locale; put into effect. Gives the table a recording starts from.
std::optional<ScoreFileImage> SetUpAsTheEntryPoint(const std::vector<std::string>& args,
                                                   const std::optional<KeyScript>& script,
                                                   RunSetup& setup) {
    // The current folder is read here, so the caller must already have moved into the scratch
    // folder.
    RunFiles files;
    files.dataDir = std::filesystem::current_path().string();
    files.dataInCurrentDir = true;
    files.scoreFile = kScoreFileName;
    // The lookup answers null for every variable, so nothing set on the host machine steers the
    // setup.
    const RunEnvironment env{[](const char*) -> const char* { return nullptr; }, ClockSeed(),
                             files.dataDir};
    setup = ResolveRunSetup(ParseCommandLine(args).options, env, files, script).setup;
    return ApplyRunSetup(setup);
}

}  // namespace

// The status stays -1 when the recording cannot be started, as the window is then never run.
PlayedInWindow PlayInWindowRecorded(WindowGame game, std::uint32_t seed,
                                    const std::string& dataDir) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ResetProgram();
    const ScratchDir dir;
    // Copied before the current folder changes, so a relative `dataDir` still resolves.
    for (const char* name : {"GFX.PZX", "GFX2.PZX"})
        std::filesystem::copy_file(std::filesystem::path(dataDir) / name, dir.File(name));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());

    // The block ends the recording file's life before game.rec is read back below.
    PlayedInWindow played;
    {
        RunSetup setup;
        const std::optional<ScoreFileImage> table = SetUpAsTheEntryPoint(
            {"--window", "--record", "game.rec", "--seed", std::to_string(seed)}, std::nullopt,
            setup);
        std::unique_ptr<RecordingFile> file =
            StartRecording(setup, table.value_or(ScoreFileImage{}), &played.trouble);
        if (file) {
            WindowPlayer player(game);
            const Watchdog watchdog(900);
            // The player's keys come from below the recorder, as a player's would.
            const IdleHook press = [&](Idle what, WindowProbe&) {
                // The exit screen is kept from the player and answered by closing the window.
                if (what == Idle::ExitScreen)
                    PushQuit();
                else
                    player(what);
            };
            played.status = RunInWindow(WatchedBy(press, Recorded(*file)));
            // This assignment replaces the text, so the watchdog's message has to be appended
            // after it.
            played.trouble = player.Trouble();
            if (watchdog.Fired())
                played.trouble += "the watchdog closed the window:\n" + ScreenNow();
        }
    }
    std::filesystem::current_path(previous);
    played.recording = dir.Read("game.rec");
    // Without a score file `scores` stays empty, which is how a caller tells that none was left.
    if (dir.Exists("SCORES.DAT")) played.scores = dir.Read("SCORES.DAT");
    return played;
}

ReplayedInWindow ReplayInWindow(const std::string& recording, double speed,
                                const std::string& dataDir, const char* noise) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ResetProgram();
    const ScratchDir dir;
    for (const char* name : {"GFX.PZX", "GFX2.PZX"})
        std::filesystem::copy_file(std::filesystem::path(dataDir) / name, dir.File(name));
    dir.Write("game.rec", recording);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());

    ReplayedInWindow replayed;
    std::string error;
    const std::optional<KeyScript> script = LoadKeyScript("game.rec", &error);
    // A script that does not load never opens the window: the status stays -1 and the loader's
    // error becomes the drift.
    if (!script) {
        replayed.drift = error;
    } else {
        RunSetup setup;
        SetUpAsTheEntryPoint({"--window", "--replay", "game.rec"}, script, setup);
        const Watchdog watchdog(300);
        const IdleHook press = [&](Idle what, WindowProbe&) {
            if (what == Idle::ExitScreen) {
                replayed.sawExitScreen = true;
                PushQuit();
            } else if (what == Idle::KeyRead) {
                PushText(noise);
            }
        };
        replayed.status =
            RunInWindow(WatchedBy(press, Replayed(*script, "game.rec", speed, &replayed.drift)));
        // The replay reports into the same string during the run, so this appends and keeps an
        // earlier message.
        if (watchdog.Fired()) replayed.drift += "the watchdog closed the window";
    }
    std::filesystem::current_path(previous);
    replayed.scoresWritten = dir.Exists("SCORES.DAT");
    // Compared byte for byte with what was written above, so even an added line counts as a
    // change.
    if (dir.Read("game.rec") != recording) replayed.drift += "the replay changed the recording";
    return replayed;
}

}  // namespace kh::test
