/*
 * Plays one scripted game without a display and turns its outcome into an exit status. RunHeadless
 * stacks its front-ends: the headless one takes keys from the script, ReplayChecks wraps it, and a
 * Recorder wraps that when a recording is asked for, so the program talks only to the outermost.
 * The last screen ends up in a ShownScreen, from which the screen files are written once play is
 * over. RefusedHeadless takes the same last steps with a program that merely starts the screen.
 */
#include "app/RunHeadless.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "app/ConsoleRun.h"
#include "app/RecordAndReplay.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/headless/ScreenDump.h"
#include "frontends/raster/ScreenPng.h"
#include "frontends/record/Recorder.h"
#include "frontends/record/ReplayChecks.h"
#include "frontends/toolkit/StopSignals.h"
#include "game/EarlyEnd.h"
#include "game/Main.h"

namespace kh {
namespace {

constexpr int kUsageStatus = 2;

// Writes the --screen, --cells and --png files asked for; false, each failure named, when one
// could not be written.
bool WriteScreenFiles(const RunSetup& setup, const ShownScreen& last) {
    using Writer = bool (*)(const std::string&, const std::uint8_t*, int);
    bool written = true;
    for (const auto& [path, write] :
         {std::pair<const std::string&, Writer>{setup.screen, headless::WriteScreenText},
          {setup.cells, headless::WriteCells},
          {setup.png, WriteScreenPng}}) {
        // Cleared for each file, so that an error number left by earlier work is not given as the
        // reason for this failure.
        errno = 0;
        if (path.empty() || write(path, last.Cells(), last.Rows())) continue;
        // The pairs hold references to the setup's own strings, so the address picks out the PNG
        // entry even if two paths have the same text.
        std::string why = &path == &setup.png ? ScreenPngLibraryTrouble() : "";
        if (why.empty()) why = errno ? std::strerror(errno) : "write failed";
        std::fprintf(stderr, "kasettihuma: cannot write the screen file '%s': %s\n", path.c_str(),
                     why.c_str());
        // The loop goes on: one file that fails does not keep the others from being tried.
        written = false;
    }
    return written;
}

}  // namespace

int RunHeadless(const RunSetup& setup, const KeyScript& script,
                const std::optional<ScoreFileImage>& table) {
    const std::string& name = setup.script;
    // Before anything is written, so that a stop signal ends the run as in a terminal: the
    // scores kept and the screen files written.
    const StopSignalNotes signals;
    std::string error;
    std::unique_ptr<RecordingFile> recording;
    if (!setup.record.empty()) {
        recording = StartRecording(setup, table.value_or(ScoreFileImage{}), &error);
        if (!recording) {
            std::fprintf(stderr, "kasettihuma: %s\n", error.c_str());
            return kUsageStatus;
        }
    }

    // Built from the inside out, so destruction runs the other way and the recorder goes before
    // the front-ends it refers to.
    headless::HeadlessFrontend frontend(script);
    ReplayChecks checked(frontend, script, name);
    std::unique_ptr<Recorder> recorder;
    if (recording)
        recorder = std::make_unique<Recorder>(checked, *recording, [&] { return frontend.Now(); });
    ShownScreen last;
    int status =
        PlayOnConsole(PlayProgram, recorder ? static_cast<Frontend&>(*recorder) : checked, last);
    if (checked.Finish()) status = kDriftStatus;
    if (!checked.Drift().empty())
        std::fprintf(stderr, "kasettihuma: %s\n", checked.Drift().c_str());
    else if (const std::string cut = CutNote(script, name, checked.ChecksHeld()); !cut.empty())
        std::fprintf(stderr, "kasettihuma: %s\n", cut.c_str());
    if (recording && recording->Failed())
        std::fprintf(stderr, "kasettihuma: the recording '%s' is incomplete: a write failed\n",
                     setup.record.c_str());

    // A screen file that fails outranks both the game's own status and a drift.
    if (!WriteScreenFiles(setup, last)) return kUsageStatus;
    return status;
}

int RefusedHeadless(const RunSetup& setup, const KeyScript& script, int status) {
    headless::HeadlessFrontend frontend(script);
    ShownScreen last;
    PlayOnConsole(
        [] {
            StartScreen();
            return 0;
        },
        frontend, last);
    if (!WriteScreenFiles(setup, last)) return kUsageStatus;
    return status;
}

}  // namespace kh
