#pragma once
// SIGTERM, SIGHUP and SIGINT while a window is open: blocked in the program's threads and
// taken by a watcher thread, which hands each one on, so that the window's wait loop learns of
// it at once, without a handler running in the middle of drawing.
#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

namespace kh {

class SignalWatch {
  public:
    // Blocks the signals in this thread and every thread started after it.
    SignalWatch();
    // Stops watching and gives the thread its old signal mask back.
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Calls `onSignal(number)` on the watcher thread for every signal that arrives.
    void Start(std::function<void(int)> onSignal);
    void Stop();

  private:
    sigset_t watched_{};
    sigset_t previous_{};
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};

}  // namespace kh
