#pragma once
// Delays without drift: a delay of n ms ends n ms after the program last got control back
// from a wait, so the time a frame took to draw is part of its delay, and a late wake-up is
// taken off the next delay. A frame that took longer than its delay is not caught up.
#include <chrono>

namespace kh {

class DelayPacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit DelayPacer(Clock::time_point start) : reference_(start) {}

    Clock::time_point Deadline(Clock::time_point now, int ms) const {
        const Clock::time_point end = reference_ + std::chrono::milliseconds(ms);
        return end < now ? now : end;
    }
    // A delay ran to `deadline`: the next one counts from there.
    void DelayEnded(Clock::time_point deadline) { reference_ = deadline; }
    // The program waited for something else (a key): the next delay counts from `now`.
    void Restart(Clock::time_point now) { reference_ = now; }

  private:
    Clock::time_point reference_;
};

}  // namespace kh
