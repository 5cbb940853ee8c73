// The entry point: reads the port's options, puts a front-end behind the console and runs
// the game.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConsoleRun.h"
#include "app/DataLocation.h"
#include "app/SettleFiles.h"
#include "common/random.h"
#include "console/Language.h"
#include "frontends/font/ScreenPng.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/headless/ScreenDump.h"
#include "frontends/terminal/TerminalFrontend.h"
#include "frontends/toolkit/StopSignals.h"
#include "frontends/window/WindowFrontend.h"
#include "game/EarlyEnd.h"

namespace {

constexpr int kUsageStatus = 2;

int RunHeadless(const kh::Options& o) {
    // Before anything is read, so that a stop signal ends the run as in a terminal: the
    // scores kept and the screen files written.
    const kh::StopSignalNotes signals;
    kh::KeyScriptResult parsed = kh::ReadKeyScript(o.keys);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "kasettihuma: %s\n", parsed.error.c_str());
        return kUsageStatus;
    }
    if (const auto seed = o.seed ? o.seed : parsed.script.seed) kh::FixSeed(*seed);

    kh::HeadlessFrontend frontend(std::move(parsed.script));
    kh::ShownScreen last;
    const int status = kh::PlayOnConsole(kh::PlayProgram, frontend, last);

    using Writer = bool (*)(const std::string&, const std::uint8_t*, int);
    bool written = true;
    for (const auto& [path, write] :
         {std::pair<const std::string&, Writer>{o.screen, kh::WriteScreenText},
          {o.cells, kh::WriteCells},
          {o.png, kh::WriteScreenPng}}) {
        errno = 0;
        if (path.empty() || write(path, last.Cells(), last.Rows())) continue;
        std::fprintf(stderr, "kasettihuma: cannot write the screen file '%s': %s\n", path.c_str(),
                     errno ? std::strerror(errno) : "write failed");
        written = false;
    }
    if (!written) return kUsageStatus;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const kh::ParsedOptions parsed =
        kh::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "kasettihuma: %s\n%s", parsed.error.c_str(), kh::kUsage);
        return kUsageStatus;
    }
    kh::Options o = parsed.options;
    const kh::RunFiles files = kh::LocateRunFiles(kh::LookupFromEnvironment(o));
    if (o.help) {
        std::fputs(kh::HelpText(files).c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("kasettihuma %s\n", kh::kVersion);
        return 0;
    }
    // Headless runs stay the same in any environment: the locale is not read for them.
    kh::SetLanguage(!o.lang.empty() ? o.lang
                    : o.headless    ? "fi"
                                    : kh::LanguageFromLocale(std::getenv));
    if (const int status = kh::SettleRunFiles(files, o)) return status;
    if (o.headless) return RunHeadless(o);
    if (o.seed) kh::FixSeed(*o.seed);
    const kh::Program program = kh::OnConsole(kh::PlayProgram);
    return o.window ? kh::RunInWindow(program) : kh::RunInTerminal(program);
}
