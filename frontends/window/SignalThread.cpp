#include "frontends/window/SignalThread.h"

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "frontends/toolkit/StopSignals.h"

namespace kh::sdl {
namespace {

// How long the window has to end the run after a stop signal. SDL may be waiting inside a
// call for something that never comes (an event from a window another client destroyed): the
// signal still ends the program.
constexpr std::chrono::seconds kGrace{3};

}  // namespace

SignalThread::SignalThread() {
    sigemptyset(&watched_);
    sigaddset(&watched_, SIGTERM);
    sigaddset(&watched_, SIGHUP);
    sigaddset(&watched_, SIGINT);
    pthread_sigmask(SIG_BLOCK, &watched_, &previous_);
}

SignalThread::~SignalThread() {
    Stop();
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void SignalThread::Start(std::function<void(int)> onSignal) {
    if (thread_.joinable()) return;
    thread_ = std::thread([this, onSignal = std::move(onSignal)] {
        for (;;) {
            int number = 0;
            if (sigwait(&watched_, &number) != 0) continue;
            if (stopping_) return;
            onSignal(number);
            std::unique_lock<std::mutex> lock(mutex_);
            if (!stopped_.wait_for(lock, kGrace, [this] { return stopping_.load(); })) {
                char line[96];
                const int n = std::snprintf(line, sizeof line,
                                            "kasettihuma: the window did not end after signal "
                                            "%d; ending now\n",
                                            number);
                if (n > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(n));
                _exit(StopStatus(number));
            }
            return;
        }
    });
}

void SignalThread::Stop() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // Aimed at the watcher alone, where it is blocked, so its sigwait takes it.
    pthread_kill(thread_.native_handle(), SIGHUP);
    thread_.join();
}

}  // namespace kh::sdl
