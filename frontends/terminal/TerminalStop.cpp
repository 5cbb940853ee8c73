/*
 * Ends the run for a pending stop signal or a lost terminal, treating a hang-up, an error and an
 * invalid descriptor alike as SIGHUP.
 */
#include "frontends/terminal/TerminalStop.h"

#include <poll.h>
#include <unistd.h>

#include <csignal>

#include "frontends/toolkit/StopSignals.h"

namespace kh::terminal {

void CheckStop() {
    StopSignalNotes::CheckStop();
}

void CheckHangUp() {
    // No events need asking for, as poll reports these conditions regardless; the zero timeout
    // keeps it from blocking.
    pollfd terminal{STDIN_FILENO, 0, 0};
    if (poll(&terminal, 1, 0) > 0) CheckHangUp(terminal.revents);
}

void CheckHangUp(short revents) {
    if (revents & (POLLHUP | POLLERR | POLLNVAL)) StopForSignal(SIGHUP);
}

}  // namespace kh::terminal
