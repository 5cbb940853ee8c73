/*
 * Runs the game's screen, keys and delays in a terminal by directing the pieces held in Parts.
 * Start sets curses up before the pieces that rely on it; after that the calls that show, read
 * keys or wait check for a stop and a resize before their own work. While the terminal is too
 * small, Show and TakeKey block, KeyWaiting reports no key, and Wait lets time run on. End hands
 * the terminal back, and the final screen is printed after it.
 */
#include "frontends/terminal/CursesFrontend.h"

#include <chrono>
#include <cstdlib>

#include "frontends/terminal/CursesScreen.h"
#include "frontends/terminal/TerminalInput.h"
#include "frontends/terminal/TerminalRoom.h"
#include "frontends/terminal/TerminalStop.h"
#include "frontends/toolkit/DelayPacer.h"
#include "frontends/toolkit/SpinGovernor.h"

namespace kh::terminal {
namespace {

using Clock = std::chrono::steady_clock;

// How long curses waits after an Escape byte to tell the key itself from the start of a longer
// sequence.
constexpr int kEscapeDelayMs = 25;
// A terminal has no refresh of its own to wait for: a frame of a common display.
constexpr auto kSpinFrame = std::chrono::microseconds(16000);

}  // namespace

struct CursesFrontend::Parts {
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

CursesFrontend::CursesFrontend(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// End needs the curses screen, so it comes before the screen is deleted; if End already ran, the
// second call does nothing.
CursesFrontend::~CursesFrontend() {
    End();
    if (parts_->screen) delscreen(parts_->screen);
}

std::unique_ptr<CursesFrontend> CursesFrontend::Start(GlyphSet glyphs, std::string& error) {
    auto parts = std::make_unique<Parts>();
    // Measured before curses takes over, so that the room knows the size on both sides of the
    // change.
    const Size original = CurrentSize();
    // Unlike initscr, newterm returns null on failure instead of ending the program, so the caller
    // gets a message.
    parts->screen = newterm(nullptr, stdout, stdin);
    if (parts->screen == nullptr) {
        const char* term = std::getenv("TERM");
        error = std::string("cannot use the terminal type '") + (term ? term : "") + "'";
        return nullptr;
    }
    set_term(parts->screen);
    parts->room.Start(original, CurrentSize());

    cbreak();  // Ctrl-C and Ctrl-Z keep their signals
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, TRUE);
    typeahead(-1);  // a held key must not hold back the picture
    set_escdelay(kEscapeDelayMs);
    parts->input.Start();
    parts->drawing.Start(glyphs, parts->room.Now());

    // Looked up now, while curses is set up, so that a crash handler needs no lookup of its own. A
    // capability the terminal lacks adds nothing.
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"})
        parts->resetBytes += Capability(name);
    parts->pacer.Restart(Clock::now());
    return std::unique_ptr<CursesFrontend>(new CursesFrontend(std::move(parts)));
}

const std::string& CursesFrontend::ResetBytes() const {
    return parts_->resetBytes;
}

// Passes on the new size without drawing; its callers draw afterwards.
void CursesFrontend::Resized() {
    if (parts_->room.TakeResize()) parts_->drawing.Resize(parts_->room.Now());
}

void CursesFrontend::ResizeNow() {
    Parts& p = *parts_;
    if (!p.room.TakeResize()) return;
    p.drawing.Resize(p.room.Now());
    if (p.Fits()) {
        p.drawing.Draw();
    } else {
        p.drawing.ShowTooSmall(p.room.Now());
    }
}

// Returns at once if the screen fits. Otherwise each wake-up checks for a stop first, so the run
// can be ended while the message is up, and then takes in any new size.
void CursesFrontend::WaitForRoom() {
    Parts& p = *parts_;
    if (p.Fits()) return;
    p.room.AskForRoom(p.rows, p.input);
    while (!p.Fits()) {
        p.drawing.ShowTooSmall(p.room.Now());
        p.input.Sleep(-1, true);
        CheckStop();
        p.input.DropTyped();
        Resized();
    }
    // The message has replaced the picture, so the whole screen is drawn again.
    p.drawing.Resize(p.room.Now());
    p.drawing.Draw();
}

void CursesFrontend::Show(const ScreenView& view) {
    Parts& p = *parts_;
    CheckStop();
    Resized();
    if (view.rows != p.rows) p.room.ModeChanged();
    p.rows = view.rows;
    // Must precede the fit test: both the message and the drawing in WaitForRoom use the view
    // taken here.
    p.drawing.Take(view);

    if (!p.Fits()) {
        WaitForRoom();  // ends with everything drawn
        return;
    }
    p.room.ModeFits();
    p.drawing.Draw();
    if (!view.changed.empty()) p.governor.Drew();
}

bool CursesFrontend::KeyWaiting() {
    Parts& p = *parts_;
    CheckStop();
    CheckHangUp();
    ResizeNow();
    if (!p.Fits()) {
        p.input.DropTyped();
        return false;
    }
    p.input.ReadKeys();
    const Clock::time_point now = Clock::now();
    // The governor may hold back a program that tests for keys in a tight loop. Keys are read
    // again after the hold, so one that arrives during it is reported by this same test.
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

std::uint8_t CursesFrontend::TakeKey() {
    Parts& p = *parts_;
    p.governor.Waited();
    for (;;) {
        CheckStop();
        ResizeNow();
        WaitForRoom();
        p.input.ReadKeys();
        if (p.input.HasKey()) {
            // Time spent waiting for the key stays out of the pacing of the next delay.
            p.pacer.Restart(Clock::now());
            return p.input.TakeKey();
        }
        p.input.Sleep(-1, true);
    }
}

void CursesFrontend::Wait(int ms) {
    Parts& p = *parts_;
    p.governor.Waited();
    if (ms <= 0) {
        CheckStop();
        ResizeNow();
        return;
    }
    // Fixed once, so an early wake-up does not stretch or cut the delay: a 50 ms wait woken after
    // 20 ms sleeps for the remaining 30.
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

// Marked as ended first, so that a repeated call does nothing. Attributes and cursor are restored
// before endwin, and the size is given back after it.
void CursesFrontend::End() {
    Parts& p = *parts_;
    if (p.ended || !p.screen) return;
    p.ended = true;
    WriteRaw(p.drawing.Leave());
    endwin();
    p.room.GiveBack();
}

// The size is asked for again because End may have changed it.
void CursesFrontend::PrintFinalScreen(const ScreenView& view) {
    WriteRaw(parts_->drawing.FinalText(view, CurrentSize().columns));
}

}  // namespace kh::terminal
