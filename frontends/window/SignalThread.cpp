#include "frontends/window/SignalThread.h"

#include <pthread.h>

namespace kh::sdl {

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
        }
    });
}

void SignalThread::Stop() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    // Aimed at the watcher alone, where it is blocked, so its sigwait takes it.
    pthread_kill(thread_.native_handle(), SIGHUP);
    thread_.join();
}

}  // namespace kh::sdl
