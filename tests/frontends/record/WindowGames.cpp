#include "tests/frontends/record/WindowGames.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/RecordAndReplay.h"
#include "frontends/window/RunInWindow.h"
#include "game/ResetProgram.h"
#include "tests/support/RunProgram.h"

namespace kh::test {

PlayedInWindow PlayInWindowRecorded(WindowGame game, std::uint32_t seed,
                                    const std::string& dataDir) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ResetProgram();
    const ScratchDir dir;
    for (const char* name : {"GFX.PZX", "GFX2.PZX"})
        std::filesystem::copy_file(std::filesystem::path(dataDir) / name, dir.File(name));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());

    PlayedInWindow played;
    {
        // As the entry point does for --window --record FILE --seed N.
        std::unique_ptr<RecordingFile> file =
            StartRecording("game.rec", seed, std::nullopt, &played.trouble);
        if (file) {
            WindowPlayer player(game);
            const Watchdog watchdog(900);
            // The player's keys come from below the recorder, as a player's would.
            const IdleHook press = [&](Idle what, WindowProbe&) {
                if (what == Idle::ExitScreen)
                    PushQuit();
                else
                    player(what);
            };
            played.status = RunInWindow(WatchedBy(press, Recorded(*file)));
            played.trouble = player.Trouble();
            if (watchdog.Fired())
                played.trouble += "the watchdog closed the window:\n" + ScreenNow();
        }
    }
    std::filesystem::current_path(previous);
    played.recording = dir.Read("game.rec");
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
    if (!script) {
        replayed.drift = error;
    } else {
        PrepareReplay(*script);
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
        if (watchdog.Fired()) replayed.drift += "the watchdog closed the window";
    }
    std::filesystem::current_path(previous);
    replayed.scoresWritten = dir.Exists("SCORES.DAT");
    if (dir.Read("game.rec") != recording) replayed.drift += "the replay changed the recording";
    return replayed;
}

}  // namespace kh::test
