#pragma once
// SIGTERM, SIGHUP and SIGINT while a window is open: blocked in the program's threads and
// taken by a watcher thread, which hands each one on, so that the window's wait loop learns of
// it at once, without a handler running in the middle of drawing. (SDL's own threads would
// take a signal meant for a handler, and its wait cannot watch a pipe: hence a thread here
// where the terminal and headless runs use StopSignalNotes.)
#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kh::sdl {

class SignalThread {
  public:
    // Blocks the signals in this thread and every thread started after it.
    SignalThread();
    // Stops watching and gives the thread its old signal mask back.
    ~SignalThread();
    SignalThread(const SignalThread&) = delete;
    SignalThread& operator=(const SignalThread&) = delete;

    // Calls `onSignal(number)` on the watcher thread for the first signal that arrives; when
    // Stop has not come a few seconds later, the program ends there with the signal's status.
    void Start(std::function<void(int)> onSignal);
    void Stop();

  private:
    sigset_t watched_{};
    sigset_t previous_{};
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable stopped_;
};

}  // namespace kh::sdl
