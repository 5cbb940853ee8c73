/*
 * Turns curses input into a queue of single-byte key codes and sleeps in ppoll between reads.
 * Start makes the pad that ReadKeys reads from, so it comes first. Sleep counts wake-ups for input
 * and ReadKeys clears the count when a key comes out, which is how the two notice input that never
 * becomes a key.
 */
#include "frontends/terminal/TerminalInput.h"

#include <poll.h>
#include <unistd.h>

#include <ctime>

#include "frontends/terminal/CursesKeys.h"
#include "frontends/terminal/TerminalStop.h"
#include "frontends/toolkit/StopSignals.h"

namespace kh::terminal {

void TerminalInput::Start() {
    pad_ = newpad(1, 1);
    keypad(pad_, TRUE);
    nodelay(pad_, TRUE);
    meta(pad_, TRUE);
}

void TerminalInput::ReadKeys() {
    for (;;) {
        wint_t c = 0;
        const int r = wget_wch(pad_, &c);
        if (r == ERR) break;
        const KeyCodes k = r == KEY_CODE_YES ? CodesForKey(static_cast<int>(c))
                                             : CodesForCharacter(static_cast<char32_t>(c));
        // One key may add two codes: plain F1 is 0 followed by 59. A count of 0 adds nothing.
        for (int i = 0; i < k.count; ++i) keys_.push_back(k.code[i]);
        emptyReads_ = 0;
    }
}

std::uint8_t TerminalInput::TakeKey() {
    // The queue must not be empty; HasKey tells.
    const std::uint8_t code = keys_.front();
    keys_.pop_front();
    return code;
}

void TerminalInput::Sleep(long timeoutUs, bool watchInput) {
    // Input that curses could not turn into a key yet must not make this spin.
    if (watchInput && emptyReads_ > 2) {
        watchInput = false;
        if (timeoutUs < 0 || timeoutUs > 20000) timeoutUs = 20000;
    }
    // With no events asked for, poll still reports a hang-up or an error, so CheckHangUp below
    // works even when input is not watched.
    pollfd fds[2] = {{StopSignalNotes::WakeFd(), POLLIN, 0},
                     {STDIN_FILENO, static_cast<short>(watchInput ? POLLIN : 0), 0}};
    // For example, 1500000 microseconds become 1 second and 500000000 nanoseconds.
    timespec timeout{timeoutUs / 1000000, timeoutUs % 1000000 * 1000};
    const int r = ppoll(fds, 2, timeoutUs < 0 ? nullptr : &timeout, nullptr);
    if (fds[0].revents & POLLIN) StopSignalNotes::DrainWake();
    if (r <= 0) return;
    CheckHangUp(fds[1].revents);
    if (fds[1].revents & POLLIN) ++emptyReads_;
}

void TerminalInput::DropTyped() {
    const std::size_t kept = keys_.size();
    ReadKeys();
    // New codes go to the back, so cutting to the old length drops just those and keeps the keys
    // queued earlier.
    keys_.resize(kept);
}

}  // namespace kh::terminal
