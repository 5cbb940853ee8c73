/*
 * Runs a program on the terminal and gives the terminal back afterwards. The checks and the width
 * question come first, while plain reads and writes still work; then error output is held, the
 * front-end starts and the crash restore is armed. The way out undoes this in a fixed order,
 * whether the program returns or throws. Refusals return a status without running the program.
 */
#include "frontends/terminal/RunInTerminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "frontends/terminal/StderrHold.h"
#include "frontends/terminal/TerminalFrontend.h"
#include "frontends/terminal/TerminalSignals.h"
#include "frontends/terminal/TerminalType.h"
#include "frontends/terminal/WidthProbe.h"

namespace kh {
namespace {

constexpr int kNoTerminalStatus = 2;
// Long enough for a terminal at the other end of a slow connection to answer.
constexpr int kProbeTimeoutMs = 1500;

// Reads the current locale, so it is meaningful only after setlocale has run. The match is exact:
// another spelling, such as "utf-8", counts as a local character set.
bool Utf8Locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The terminal's settings as they were before the game, put back however the run ends.
class SettingsKeeper {
  public:
    SettingsKeeper() { ok_ = tcgetattr(STDIN_FILENO, &saved_) == 0; }
    ~SettingsKeeper() { Restore(); }
    SettingsKeeper(const SettingsKeeper&) = delete;
    SettingsKeeper& operator=(const SettingsKeeper&) = delete;
    void Restore() const {
        // TCSADRAIN lets output already written reach the terminal before the settings change.
        // Calling this again just writes the same saved settings.
        if (ok_) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
    }
    // Points into this object, so it may be used only while the keeper lives; null when the
    // settings could not be read.
    const termios* settings() const { return ok_ ? &saved_ : nullptr; }

  private:
    termios saved_{};
    bool ok_ = false;
};

}  // namespace

int RunInTerminal(const Program& program) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs(
            "kasettihuma: standard input and output must be a terminal (scripted runs: "
            "--headless)\n",
            stderr);
        return kNoTerminalStatus;
    }
    std::setlocale(LC_ALL, "");
    // Numbers keep a decimal point whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");

    std::string error;
    if (!terminal::TerminalTypeKnown(error)) {
        std::fprintf(stderr, "kasettihuma: %s\n", error.c_str());
        return kNoTerminalStatus;
    }
    // Saved before the probe and the front-end can touch the terminal; from here on every return
    // restores it through the destructor.
    const SettingsKeeper settings;
    const terminal::TerminalSignals signals;
    terminal::GlyphSet glyphs =
        Utf8Locale() ? terminal::GlyphSet::Unicode : terminal::GlyphSet::Local;
    if (glyphs == terminal::GlyphSet::Unicode &&
        terminal::ProbeAmbiguousWidth(STDIN_FILENO, STDOUT_FILENO, kProbeTimeoutMs) ==
            terminal::Width::Wide) {
        switch (terminal::AskAboutWideCharacters(STDIN_FILENO, STDOUT_FILENO)) {
            case terminal::WideChoice::Ascii:
                glyphs = terminal::GlyphSet::Ascii;
                break;
            case terminal::WideChoice::Quit:
                return kNoTerminalStatus;
            case terminal::WideChoice::Stopped:
                return StopStatus(StopSignalNotes::PendingStop());
        }
    }
    // Catches a stop signal that came during the probe or the question, before the screen is taken
    // over.
    if (const int s = StopSignalNotes::PendingStop()) return StopStatus(s);

    terminal::StderrHold held;
    terminal::TerminalSignals::SetHeldErrors(held.heldFd(), held.realFd());
    std::unique_ptr<terminal::TerminalFrontend> frontend =
        terminal::TerminalFrontend::Start(glyphs, error);
    if (!frontend) {
        // The held descriptors are withdrawn before the hold is released, and the message is
        // printed only after that.
        terminal::TerminalSignals::SetHeldErrors(-1, -1);
        held.Release();
        std::fprintf(stderr, "kasettihuma: %s\n", error.c_str());
        return kNoTerminalStatus;
    }
    terminal::TerminalSignals::SetCrashRestore(frontend->ResetBytes(), settings.settings());

    // Whatever happens, the terminal is given back before anything else is printed.
    const auto giveBack = [&] {
        frontend->End();
        settings.Restore();
        terminal::TerminalSignals::SetCrashRestore({}, nullptr);
        terminal::TerminalSignals::SetHeldErrors(-1, -1);
    };
    int status = 0;
    ShownScreen last;
    try {
        status = program(*frontend, last);
    } catch (...) {
        // The terminal is back and the errors are released before the exception travels on to the
        // caller.
        giveBack();
        held.Release();
        throw;
    }
    giveBack();
    // A normal end leaves the goodbye screen in the terminal, as it stayed on the old one.
    if (status == 0) frontend->PrintFinalScreen(last.View());
    held.Release();
    return status;
}

}  // namespace kh
