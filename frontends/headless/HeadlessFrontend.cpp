#include "frontends/headless/HeadlessFrontend.h"

#include <algorithm>
#include <utility>

#include "common/ProgramExit.h"
#include "frontends/toolkit/StopSignals.h"

namespace kh::headless {
namespace {
constexpr std::uint64_t kIdleLimitMs = 10000;
// A program that tests for a key this often without any time passing would test forever.
constexpr int kSpinLimit = 1000;
}  // namespace

HeadlessFrontend::HeadlessFrontend(KeyScript script) : script_(std::move(script)) {}

bool HeadlessFrontend::NextKeyHasArrived() const {
    return next_ < script_.keys.size() && clock_ >= NextArrival();
}

void HeadlessFrontend::CheckStop() const {
    if (StopIsNext() && clock_ >= NextArrival())
        throw ProgramExit{kOutOfKeysStatus, ExitCause::OutOfKeys};
}

bool HeadlessFrontend::KeyWaiting() {
    StopSignalNotes::CheckStop();
    CheckStop();
    if (NextKeyHasArrived()) {
        idlePolls_ = 0;
        return true;
    }
    if (clock_ != idlePollClock_) {
        idlePollClock_ = clock_;
        idlePolls_ = 0;
    }
    const bool spinning = ++idlePolls_ >= kSpinLimit;
    if (next_ >= script_.keys.size()) {
        if (spinning || clock_ - lastRead_ >= kIdleLimitMs)
            throw ProgramExit{kOutOfKeysStatus, ExitCause::OutOfKeys};
        return false;
    }
    if (spinning) {
        // Spinning lets no time pass, so the key is seen the moment it arrives.
        clock_ = NextArrival();
        idlePolls_ = 0;
        CheckStop();
        return true;
    }
    return false;
}

std::uint8_t HeadlessFrontend::TakeKey() {
    StopSignalNotes::CheckStop();
    if (next_ >= script_.keys.size()) throw ProgramExit{kOutOfKeysStatus, ExitCause::OutOfKeys};
    const std::uint64_t arrival = NextArrival();
    if (clock_ < arrival) clock_ = arrival;
    CheckStop();
    lastRead_ = clock_;
    idlePolls_ = 0;
    return script_.keys[next_++].code;
}

void HeadlessFrontend::Wait(int ms) {
    StopSignalNotes::CheckStop();
    if (ms <= 0) return;
    const std::uint64_t until = clock_ + static_cast<std::uint64_t>(ms);
    // Nothing is drawn during a pause, so stopping inside one shows what it began with.
    if (StopIsNext() && until >= NextArrival()) {
        clock_ = std::max(clock_, NextArrival());
        throw ProgramExit{kOutOfKeysStatus, ExitCause::OutOfKeys};
    }
    clock_ = until;
}

}  // namespace kh::headless
