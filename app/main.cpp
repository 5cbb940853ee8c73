// The entry point: the port's options and the run's environment made into one run setup, put
// into effect, and the game played on the front-end it names.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConsoleRun.h"
#include "app/DataLocation.h"
#include "app/RecordAndReplay.h"
#include "app/ResolveRunSetup.h"
#include "app/RunHeadless.h"
#include "app/SettleFiles.h"
#include "app/WindowProgram.h"
#include "common/random.h"
#include "frontends/terminal/RunInTerminal.h"
#include "game/EarlyEnd.h"
#include "game/RunSetup.h"

namespace {

constexpr int kUsageStatus = 2;

int Refuse(const std::string& why) {
    std::fprintf(stderr, "kasettihuma: %s\n", why.c_str());
    return kUsageStatus;
}

// The game played on the front-end of `setup`, replayed or recorded as it asks.
int Play(const kh::RunSetup& setup, const std::optional<kh::KeyScript>& script,
         const std::optional<kh::ScoreFileImage>& table) {
    if (setup.player == kh::Player::Headless) return kh::RunHeadless(setup, *script, table);
    const auto run = [&](const kh::Program& program) {
        return setup.player == kh::Player::Window ? kh::RunInWindowHere(program)
                                                  : kh::RunInTerminal(program);
    };
    if (setup.replay) {
        std::string said;
        const int status = run(kh::Replayed(*script, setup.script, setup.speed, &said));
        if (!said.empty()) std::fprintf(stderr, "kasettihuma: %s\n", said.c_str());
        return status;
    }
    if (!setup.record.empty()) {
        std::string error;
        const std::unique_ptr<kh::RecordingFile> recording =
            kh::StartRecording(setup, table.value_or(kh::ScoreFileImage{}), &error);
        if (!recording) return Refuse(error);
        const int status = run(kh::Recorded(*recording));
        if (recording->Failed())
            std::fprintf(stderr, "kasettihuma: the recording '%s' is incomplete: a write failed\n",
                         setup.record.c_str());
        return status;
    }
    return run(kh::OnConsole(kh::PlayProgram));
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
    const kh::Options& o = parsed.options;
    // Before the run's files are looked for: the version needs none of them.
    if (o.version && !o.help) {
        std::printf("kasettihuma %s\n", kh::kVersion);
        return 0;
    }
    if (const int status = kh::HandOverWindowRun(o, argv)) return status;
    const kh::LookupInput lookup = kh::LookupFromEnvironment(o);
    const kh::RunFiles files = kh::LocateRunFiles(lookup);
    if (o.help) {
        std::fputs(kh::HelpText(files).c_str(), stdout);
        return 0;
    }
    // A script or recording is read whole before anything else is touched: a bad one ends
    // the run with nothing written.
    std::string error;
    std::optional<kh::KeyScript> script;
    const std::string& scriptName = o.headless ? o.keys : o.replay;
    if (!scriptName.empty() && !(script = kh::LoadKeyScript(scriptName, &error))) {
        return Refuse(error);
    }
    const kh::ResolvedSetup resolved =
        kh::ResolveRunSetup(o, {std::getenv, kh::ClockSeed(), lookup.currentDir}, files, script);
    if (!resolved.error.empty()) return Refuse(resolved.error);
    const std::optional<kh::ScoreFileImage> table = kh::ApplyRunSetup(resolved.setup);
    if (const int status = kh::SettleRunFiles(files, resolved.setup)) {
        const bool headless = resolved.setup.player == kh::Player::Headless;
        return headless && !files.missingPicture.empty()
                   ? kh::RefusedHeadless(resolved.setup, *script, status)
                   : status;
    }
    return Play(resolved.setup, script, table);
}
