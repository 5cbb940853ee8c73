/*
 * Drives two front-ends together: the checks, over the headless clock, supply keys and the
 * program's time, while the visible one shows the screen and spends real time. Waits and key reads
 * go through Pace, which sleeps in short slices so that the control keys act soon. A ProgramExit
 * raised on the visible side marks the replay stopped, and Finish then reports nothing.
 */
#include "frontends/record/PacedReplay.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/ProgramExit.h"

namespace kh {
namespace {
constexpr int kSliceMs = 20;  // how often control keys are looked at during a pause
}  // namespace

PacedReplay::PacedReplay(Frontend& visible, const KeyScript& script, std::string file, double speed)
    : visible_(visible),
      script_(script),
      clock_(script),
      checks_(clock_, script, std::move(file)),
      speed_(speed) {}

std::string ReplayTitle(double speed, bool paused) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", speed);
    return std::string("replay, speed ") + number + (speed == 0 ? " (no pauses)" : "") +
           (paused ? ", paused" : "");
}

void PacedReplay::Say() {
    std::string words = ReplayTitle(speed_, paused_);
    if (words == said_) return;
    said_ = std::move(words);
    visible_.Title(said_);
}

void PacedReplay::Show(const ScreenView& view) {
    checks_.Show(view);
    NotingExit(stopped_, [&] {
        Say();
        visible_.Show(view);
    });
}

// Takes every control key waiting. q and Esc leave by throwing, so callers wrap this in NotingExit
// to have the stop noted.
void PacedReplay::Controls() {
    while (visible_.KeyWaiting()) {
        switch (visible_.TakeKey()) {
            case ' ':
                paused_ = !paused_;
                break;
            case '+':
                // Speed 0 cannot be doubled; only - leaves it, for speed 1.
                speed_ = speed_ == 0 ? 0 : std::min(speed_ * 2, kFastestSpeed);
                break;
            case '-':
                speed_ = speed_ == 0 ? 1 : std::max(speed_ / 2, kSlowestSpeed);
                break;
            case 'q':
            case 27:
                stoppedByKey_ = true;
                throw ProgramExit{kReplayStoppedStatus, ExitCause::Signal};
            default:
                break;  // the player's keys do not play
        }
        Say();
    }
}

// 100 ms at speed 2 is 50 ms of real time, slept as 20, 20 and 10. Less than 1 ms left over is
// dropped, and paused slices use up nothing.
void PacedReplay::Pace(std::uint64_t ms) {
    Controls();
    double left = speed_ == 0 ? 0 : static_cast<double>(ms) / speed_;
    while (left >= 1 || paused_) {
        const int slice = paused_ ? kSliceMs : static_cast<int>(std::min<double>(left, kSliceMs));
        visible_.Wait(slice);
        if (!paused_) left -= slice;
        const double before = speed_;
        Controls();
        // What is left was worked out at the old speed: 40 ms at speed 1 becomes 20 at speed 2.
        if (speed_ != before && before != 0) left = speed_ == 0 ? 0 : left * before / speed_;
    }
}

void PacedReplay::Wait(int ms) {
    checks_.Wait(ms);
    if (ms > 0) NotingExit(stopped_, [&] { Pace(static_cast<std::uint64_t>(ms)); });
}

bool PacedReplay::KeyWaiting() {
    // The visible front-end's own key test keeps a spinning program to its frame rate.
    NotingExit(stopped_, [&] {
        // A program that only tests for keys may never call Wait, so a pause has to hold it here
        // too.
        Controls();
        while (paused_) Pace(0);
    });
    return checks_.KeyWaiting();
}

std::uint8_t PacedReplay::TakeKey() {
    if (taken_ < script_.keys.size()) {
        // Arrival counts from the previous read, not from now: a key 300 ms after a read at 1000,
        // with the clock at 1200, leaves 100 ms to pace.
        const std::uint64_t arrival = lastRead_ + script_.keys[taken_].waitMs;
        const std::uint64_t now = clock_.Now();
        if (arrival > now) NotingExit(stopped_, [&] { Pace(arrival - now); });
    }
    const std::uint8_t code = checks_.TakeKey();
    ++taken_;
    lastRead_ = clock_.Now();
    return code;
}

}  // namespace kh
