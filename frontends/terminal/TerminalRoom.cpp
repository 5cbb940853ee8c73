/*
 * Keeps curses in step with the terminal's size and asks the terminal for another size through
 * escape sequences. size_ is the last size measured, asked_ the last one requested and original_
 * the one to go back to, while mayAsk_ limits each mode change to a single request. Start comes
 * before the other methods, GiveBack after curses has ended.
 */
#include "frontends/terminal/TerminalRoom.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "console/ScreenLayout.h"
#include "frontends/terminal/TerminalInput.h"
#include "frontends/terminal/TerminalSignals.h"
#include "frontends/terminal/TerminalStop.h"

namespace kh::terminal {
namespace {

using Clock = std::chrono::steady_clock;

// How long a terminal gets to carry out a size request before the game says what it needs.
constexpr int kResizeGraceMs = 300;

}  // namespace

Size CurrentSize() {
    winsize w{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_row > 0 && w.ws_col > 0)
        return {w.ws_row, w.ws_col};
    return {LINES, COLS};
}

std::string SizeRequest(Size s) {
    return "\x1b[8;" + std::to_string(s.rows) + ";" + std::to_string(s.columns) + "t";
}

void WriteRaw(const std::string& bytes) {
    // What stdio holds goes out first, to keep the order. Partial and interrupted writes are
    // carried on; any other failure drops the rest silently.
    std::fflush(stdout);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void TerminalRoom::Start(Size original, Size now) {
    original_ = original;
    size_ = now;
}

bool TerminalRoom::Fits(int rows) const {
    return size_.columns >= kScreenColumns && size_.rows >= rows;
}

bool TerminalRoom::TakeResize() {
    if (!TerminalSignals::TakeResize()) return false;
    const Size now = CurrentSize();
    if (now == size_) return false;
    size_ = now;
    resize_term(size_.rows, size_.columns);
    // What the terminal shows after a resize is anybody's guess: paint it all again.
    clearok(curscr, TRUE);
    return true;
}

void TerminalRoom::Remeasure() {
    size_ = CurrentSize();
    resize_term(size_.rows, size_.columns);
}

void TerminalRoom::AskForRoom(int rows, TerminalInput& input) {
    if (!mayAsk_) return;
    mayAsk_ = false;
    // With 30 rows and a mode of 50 this asks for 50 rows, with 60 it stays at 60; the width
    // likewise is never asked to shrink.
    asked_ = {std::max(size_.rows, rows), std::max(size_.columns, kScreenColumns)};
    WriteRaw(SizeRequest(asked_));
    const auto until = Clock::now() + std::chrono::milliseconds(kResizeGraceMs);
    while (!Fits(rows)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()).count();
        if (left <= 0) break;
        // Keys do not end this sleep. A size change does, through its signal, and TakeResize then
        // updates the size that Fits tests.
        input.Sleep(static_cast<long>(left), false);
        CheckStop();
        TakeResize();
    }
}

void TerminalRoom::GiveBack() const {
    // Sends nothing when no request was made, when the size is no longer the one asked for, or
    // when that was the original size anyway.
    if (asked_.rows > 0 && CurrentSize() == asked_ && !(asked_ == original_))
        WriteRaw(SizeRequest(original_));
}

}  // namespace kh::terminal
