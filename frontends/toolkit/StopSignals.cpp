/*
 * Records a stop signal in a flag and writes a byte to a pipe, so that ordinary code can poll the
 * one or block on the other. The flag, the pipe and the saved handlers belong to the process, so
 * only one StopSignalNotes may be alive at a time.
 */
#include "frontends/toolkit/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "common/ProgramExit.h"

namespace kh {
namespace {

constexpr std::array kStopSignals = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stopSignal = 0;
int wakePipe[2] = {-1, -1};
struct sigaction previous[kStopSignals.size()];

void OnStop(int signal) {
    stopSignal = signal;
    StopSignalNotes::WakeFromHandler();
}

}  // namespace

void StopForSignal(int signal) {
    throw ProgramExit{StopStatus(signal), ExitCause::Signal};
}

StopSignalNotes::StopSignalNotes() {
    // Made before the handlers go in, so OnStop finds it ready. Non-blocking keeps the handler
    // from stalling on a full pipe and lets DrainWake stop at an empty one.
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    stopSignal = 0;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = OnStop;
        sigemptyset(&action.sa_mask);
        sigaction(kStopSignals[i], &action, &previous[i]);
        // The old handler is known only after replacing it, so an ignored signal is put back here.
        if (previous[i].sa_handler == SIG_IGN) sigaction(kStopSignals[i], &previous[i], nullptr);
    }
}

StopSignalNotes::~StopSignalNotes() {
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        sigaction(kStopSignals[i], &previous[i], nullptr);
    // Closed last: OnStop can no longer run and write to it.
    for (int& fd : wakePipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

int StopSignalNotes::PendingStop() {
    return stopSignal;
}

void StopSignalNotes::CheckStop() {
    if (const int s = stopSignal) StopForSignal(s);
}

int StopSignalNotes::WakeFd() {
    return wakePipe[0];
}

void StopSignalNotes::DrainWake() {
    char buffer[64];
    while (wakePipe[0] >= 0 && read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

void StopSignalNotes::WakeFromHandler() {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    if (wakePipe[1] >= 0 && write(wakePipe[1], &byte, 1) < 0) {
    }
    errno = saved;
}

}  // namespace kh
