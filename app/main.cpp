// The entry point: reads the port's options, puts a front-end behind the console and runs
// the game.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConsoleRun.h"
#include "app/DataLocation.h"
#include "app/RecordAndReplay.h"
#include "app/SettleFiles.h"
#include "app/WindowProgram.h"
#include "common/random.h"
#include "console/Language.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/headless/ScreenDump.h"
#include "frontends/raster/ScreenPng.h"
#include "frontends/record/Recorder.h"
#include "frontends/record/ReplayChecks.h"
#include "frontends/terminal/RunInTerminal.h"
#include "frontends/toolkit/StopSignals.h"
#include "game/EarlyEnd.h"
#include "scores/ScoreTable.h"

namespace {

constexpr int kUsageStatus = 2;

// `name` is the key script's name as the player gave it, for messages.
int RunHeadless(const kh::Options& o, const kh::KeyScript& script, const std::string& name) {
    // Before anything is written, so that a stop signal ends the run as in a terminal: the
    // scores kept and the screen files written.
    const kh::StopSignalNotes signals;
    std::string error;
    const std::optional<std::uint32_t> seed = o.seed ? o.seed : script.seed;
    std::unique_ptr<kh::RecordingFile> recording;
    if (!o.record.empty()) {
        recording = kh::StartRecording(o.record, seed, script.scores, &error);
        if (!recording) {
            std::fprintf(stderr, "kasettihuma: %s\n", error.c_str());
            return kUsageStatus;
        }
    } else {
        if (seed) kh::FixSeed(*seed);
        if (script.scores) {
            kh::PresetScores(*script.scores);
            // Checking a recording plays against the table it carries and touches no list of
            // the player's unless one is named.
            if (o.scores.empty()) kh::NeverSaveScores();
        }
    }

    kh::headless::HeadlessFrontend frontend(script);
    kh::ReplayChecks checked(frontend, script, name);
    std::unique_ptr<kh::Recorder> recorder;
    if (recording)
        recorder =
            std::make_unique<kh::Recorder>(checked, *recording, [&] { return frontend.Now(); });
    kh::ShownScreen last;
    int status = kh::PlayOnConsole(
        kh::PlayProgram, recorder ? static_cast<kh::Frontend&>(*recorder) : checked, last);
    if (checked.Finish()) status = kh::kDriftStatus;
    if (!checked.Drift().empty())
        std::fprintf(stderr, "kasettihuma: %s\n", checked.Drift().c_str());
    else if (const std::string cut = kh::CutNote(script, name, checked.ChecksHeld()); !cut.empty())
        std::fprintf(stderr, "kasettihuma: %s\n", cut.c_str());
    if (recording && recording->Failed())
        std::fprintf(stderr, "kasettihuma: the recording '%s' is incomplete: a write failed\n",
                     o.record.c_str());

    using Writer = bool (*)(const std::string&, const std::uint8_t*, int);
    bool written = true;
    for (const auto& [path, write] :
         {std::pair<const std::string&, Writer>{o.screen, kh::headless::WriteScreenText},
          {o.cells, kh::headless::WriteCells},
          {o.png, kh::WriteScreenPng}}) {
        errno = 0;
        if (path.empty() || write(path, last.Cells(), last.Rows())) continue;
        std::string why = &path == &o.png ? kh::ScreenPngLibraryTrouble() : "";
        if (why.empty()) why = errno ? std::strerror(errno) : "write failed";
        std::fprintf(stderr, "kasettihuma: cannot write the screen file '%s': %s\n", path.c_str(),
                     why.c_str());
        written = false;
    }
    if (!written) return kUsageStatus;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A file size limit makes a save's write fail, which keeps the old list and says so;
    // the signal would end the game with the result lost and the terminal left as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    const kh::ParsedOptions parsed =
        kh::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "kasettihuma: %s\n%s", parsed.error.c_str(), kh::kUsage);
        return kUsageStatus;
    }
    kh::Options o = parsed.options;
    // Before the run's files are looked for: the version needs none of them.
    if (o.version && !o.help) {
        std::printf("kasettihuma %s\n", kh::kVersion);
        return 0;
    }
    if (const int status = kh::HandOverWindowRun(o, argv)) return status;
    const kh::RunFiles files = kh::LocateRunFiles(kh::LookupFromEnvironment(o));
    if (o.help) {
        std::fputs(kh::HelpText(files).c_str(), stdout);
        return 0;
    }
    // Headless runs stay the same in any environment: the locale is not read for them.
    kh::SetLanguage(!o.lang.empty() ? o.lang
                    : o.headless    ? "fi"
                                    : kh::LanguageFromLocale(std::getenv));
    // A script or recording is read whole before anything else is touched: a bad one ends
    // the run with nothing written.
    std::string error;
    const std::string scriptName = o.headless ? o.keys : o.replay;
    std::optional<kh::KeyScript> script;
    if (!scriptName.empty()) {
        script = kh::LoadKeyScript(scriptName, &error);
        if (script && !o.headless && !script->seed)
            error = scriptName + ": no seed item: not a recording";
        if (!error.empty()) {
            std::fprintf(stderr, "kasettihuma: %s\n", error.c_str());
            return kUsageStatus;
        }
    }
    // A recording replays in the language it was played in, unless --lang says otherwise.
    if (script && script->lang && o.lang.empty()) kh::SetLanguage(*script->lang);
    if (const int status = kh::SettleRunFiles(files, o)) return status;
    if (o.headless) return RunHeadless(o, *script, scriptName);
    const auto run = [&](const kh::Program& program) {
        return o.window ? kh::RunInWindowHere(program) : kh::RunInTerminal(program);
    };
    if (!o.replay.empty()) {
        kh::PrepareReplay(*script);
        std::string said;
        const int status = run(kh::Replayed(*script, scriptName, o.speed, &said));
        if (!said.empty()) std::fprintf(stderr, "kasettihuma: %s\n", said.c_str());
        return status;
    }
    if (!o.record.empty()) {
        const std::unique_ptr<kh::RecordingFile> recording =
            kh::StartRecording(o.record, o.seed, std::nullopt, &error);
        if (!recording) {
            std::fprintf(stderr, "kasettihuma: %s\n", error.c_str());
            return kUsageStatus;
        }
        const int status = run(kh::Recorded(*recording));
        if (recording->Failed())
            std::fprintf(stderr, "kasettihuma: the recording '%s' is incomplete: a write failed\n",
                         o.record.c_str());
        return status;
    }
    if (o.seed) kh::FixSeed(*o.seed);
    return run(kh::OnConsole(kh::PlayProgram));
}
