/*
 * Carries out the game's console calls on a curses terminal, from taking it over in Start to
 * handing it back in End. Signals only leave notes, so the calls that draw, poll or wait run
 * CheckStop and then take up suspends and size changes through Resized or ResizeNow. The rows of
 * the last view decide whether the terminal is large enough. When it is not, Show and TakeKey
 * block in WaitForRoom, while KeyWaiting and Wait put up the notice and let the game go on.
 */
#include "frontends/terminal/TerminalFrontend.h"

#include <chrono>
#include <cstdlib>

#include "frontends/terminal/CursesScreen.h"
#include "frontends/terminal/TerminalInput.h"
#include "frontends/terminal/TerminalRoom.h"
#include "frontends/terminal/TerminalSignals.h"
#include "frontends/terminal/TerminalStop.h"
#include "frontends/toolkit/DelayPacer.h"
#include "frontends/toolkit/SpinGovernor.h"

namespace kh::terminal {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEscapeDelayMs = 25;
// A terminal has no refresh of its own to wait for: a frame of a common display.
constexpr auto kSpinFrame = std::chrono::microseconds(16000);

}  // namespace

struct TerminalFrontend::Impl {
    SCREEN* screen = nullptr;
    CursesScreen drawing;
    TerminalRoom room;
    TerminalInput input;
    DelayPacer pacer{Clock::now()};
    SpinGovernor governor{kSpinFrame};
    std::string resetBytes;
    int rows = 0;  // of the game's screen as last shown: 0 before the first Show
    bool ended = false;

    bool Fits() const { return room.Fits(rows); }
};

TerminalFrontend::TerminalFrontend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TerminalFrontend::~TerminalFrontend() {
    End();
    if (impl_->screen) delscreen(impl_->screen);
}

std::unique_ptr<TerminalFrontend> TerminalFrontend::Start(GlyphSet glyphs, std::string& error) {
    auto impl = std::make_unique<Impl>();
    const Size original = CurrentSize();
    // Comes before newterm, since ncurses installs its own SIGTSTP handler only where the default
    // action still stands.
    TerminalSignals::CatchSuspend();
    impl->screen = newterm(nullptr, stdout, stdin);
    if (impl->screen == nullptr) {
        const char* term = std::getenv("TERM");
        error = std::string("cannot use the terminal type '") + (term ? term : "") + "'";
        return nullptr;
    }
    set_term(impl->screen);
    impl->room.Start(original, CurrentSize());

    cbreak();  // Ctrl-C and Ctrl-Z keep their signals
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, TRUE);
    typeahead(-1);  // a held key must not hold back the picture
    set_escdelay(kEscapeDelayMs);
    impl->input.Start();
    impl->drawing.Start(glyphs, impl->room.Now());

    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"})
        impl->resetBytes += Capability(name);
    impl->pacer.Restart(Clock::now());
    return std::unique_ptr<TerminalFrontend>(new TerminalFrontend(std::move(impl)));
}

const std::string& TerminalFrontend::ResetBytes() const {
    return impl_->resetBytes;
}

bool TerminalFrontend::Resumed() {
    Impl& p = *impl_;
    if (TerminalSignals::TakeSuspend()) {
        WriteRaw(p.drawing.Suspend(p.room.Now()));
        endwin();
        TerminalSignals::StopHere();
        // Curses takes the terminal over again; then the painter paints it all.
        refresh();
        TerminalSignals::TakeContinued();
    } else if (!TerminalSignals::TakeContinued()) {
        return false;
    }
    p.room.Remeasure();
    p.drawing.Resize(p.room.Now());
    return true;
}

void TerminalFrontend::Resized() {
    // After a resume TakeResize is skipped. A size note still waiting then costs nothing: the next
    // TakeResize finds the size that Remeasure has already stored and returns false.
    if (Resumed() || impl_->room.TakeResize()) impl_->drawing.Resize(impl_->room.Now());
}

void TerminalFrontend::ResizeNow() {
    Impl& p = *impl_;
    if (!Resumed() && !p.room.TakeResize()) return;
    p.drawing.Resize(p.room.Now());
    if (p.Fits()) {
        p.drawing.Draw();
    } else {
        p.drawing.ShowTooSmall(p.room.Now());
    }
}

void TerminalFrontend::WaitForRoom() {
    Impl& p = *impl_;
    if (p.Fits()) return;
    // The terminal may grow during this call, and the loop is then never entered. Only the room's
    // size is updated here, so the Resize after the loop is what tells the painter.
    p.room.AskForRoom(p.rows, p.input);
    while (!p.Fits()) {
        p.drawing.ShowTooSmall(p.room.Now());
        p.input.Sleep(-1, true);
        CheckStop();
        // Keys left unread would end the next Sleep at once and turn this wait into a busy loop.
        p.input.DropTyped();
        Resized();
    }
    p.drawing.Resize(p.room.Now());
    p.drawing.Draw();
}

void TerminalFrontend::Show(const ScreenView& view) {
    Impl& p = *impl_;
    CheckStop();
    Resized();
    // Compared before p.rows is overwritten: going from 25 to 50 rows permits one request for a
    // larger window, while showing the same mode again does not.
    if (view.rows != p.rows) p.room.ModeChanged();
    p.rows = view.rows;
    p.drawing.Take(view);

    if (!p.Fits()) {
        WaitForRoom();  // ends with everything drawn
        return;
    }
    p.room.ModeFits();
    p.drawing.Draw();
    if (!view.changed.empty()) p.governor.Drew();
}

bool TerminalFrontend::KeyWaiting() {
    Impl& p = *impl_;
    CheckStop();
    // Sleep notices a hang-up, but this call can return without sleeping, so a game that only
    // polls has to ask here.
    CheckHangUp();
    ResizeNow();
    if (!p.Fits()) {
        p.input.DropTyped();
        return false;
    }
    p.input.ReadKeys();
    const Clock::time_point now = Clock::now();
    // A game that tests for keys in a tight loop may be held here for a moment. A key ends the
    // hold early, hence the second ReadKeys.
    const auto hold = p.governor.HoldUntil(now, p.input.HasKey(), std::nullopt);
    if (hold) {
        p.input.Sleep(
            static_cast<long>(
                std::chrono::duration_cast<std::chrono::microseconds>(*hold - now).count()),
            true);
        CheckStop();
        p.input.ReadKeys();
    }
    p.governor.Tested(hold.has_value());
    return p.input.HasKey();
}

std::uint8_t TerminalFrontend::TakeKey() {
    Impl& p = *impl_;
    p.governor.Waited();
    for (;;) {
        CheckStop();
        ResizeNow();
        WaitForRoom();
        p.input.ReadKeys();
        if (p.input.HasKey()) {
            p.pacer.Restart(Clock::now());
            return p.input.TakeKey();
        }
        p.input.Sleep(-1, true);
    }
}

void TerminalFrontend::Wait(int ms) {
    Impl& p = *impl_;
    p.governor.Waited();
    if (ms <= 0) {
        CheckStop();
        ResizeNow();
        return;
    }
    // Fixed once, so that wake-ups for signals do not lengthen the delay. Input is not watched
    // below: keys typed meanwhile stay for a later ReadKeys.
    const Clock::time_point deadline = p.pacer.Deadline(Clock::now(), ms);
    for (;;) {
        CheckStop();
        ResizeNow();
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        p.input.Sleep(static_cast<long>(left), false);
    }
    p.pacer.DelayEnded(deadline);
}

void TerminalFrontend::Title(const std::string& words) {
    WriteRaw(impl_->drawing.Title(words));
}

void TerminalFrontend::End() {
    Impl& p = *impl_;
    // The destructor calls End again after an explicit call, and the flag makes that second call
    // do nothing. The window size goes back last, after endwin.
    if (p.ended || !p.screen) return;
    p.ended = true;
    WriteRaw(p.drawing.Leave());
    endwin();
    p.room.GiveBack();
}

void TerminalFrontend::PrintFinalScreen(const ScreenView& view) {
    // Measured afresh, as End may have asked the terminal to return to its former size.
    WriteRaw(impl_->drawing.FinalText(view, CurrentSize().columns));
}

}  // namespace kh::terminal
