#include "frontends/headless/HeadlessFrontend.h"

#include <utility>

#include "common/ProgramExit.h"

namespace kh {
namespace {
constexpr std::uint64_t kIdleLimitMs = 10000;
// A program that tests for a key this often without any time passing would test forever.
constexpr int kSpinLimit = 1000;
}  // namespace

HeadlessFrontend::HeadlessFrontend(KeyScript script) : script_(std::move(script)) {}

bool HeadlessFrontend::NextKeyHasArrived() const {
    return next_ < script_.keys.size() && clock_ >= lastRead_ + script_.keys[next_].waitMs;
}

bool HeadlessFrontend::KeyWaiting() {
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
        if (spinning || clock_ - lastRead_ >= kIdleLimitMs) throw ProgramExit{kOutOfKeysStatus};
        return false;
    }
    if (spinning) {
        // Spinning lets no time pass, so the key is seen the moment it arrives.
        clock_ = lastRead_ + script_.keys[next_].waitMs;
        idlePolls_ = 0;
        return true;
    }
    return false;
}

std::uint8_t HeadlessFrontend::TakeKey() {
    if (next_ >= script_.keys.size()) throw ProgramExit{kOutOfKeysStatus};
    const std::uint64_t arrival = lastRead_ + script_.keys[next_].waitMs;
    if (clock_ < arrival) clock_ = arrival;
    lastRead_ = clock_;
    idlePolls_ = 0;
    return script_.keys[next_++].code;
}

void HeadlessFrontend::Wait(int ms) {
    if (ms > 0) clock_ += static_cast<std::uint64_t>(ms);
}

}  // namespace kh
