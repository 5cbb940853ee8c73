#pragma once
// The front-end of tests and tools: no terminal, cells only in memory, virtual time.
//
// The clock starts at 0 and moves only by delays and by waiting for keys. A key arrives its
// `waitMs` after the previous key was read and is there from that instant. When the program
// waits for a key and none is left (a blocking read at once; polling after 10 virtual
// seconds without a read, or when it spins on the key test without letting time pass), the
// run stops with status 3. A `stop` item stops it likewise at the moment it arrives, so a
// script can catch the screen in the middle of an animation. A stop signal noted by
// StopSignalNotes ends the run at its next key test, key read or delay, as in a terminal.
#include <cstdint>

#include "console/Frontend.h"
#include "frontends/keyscript/KeyScript.h"

namespace kh::headless {

inline constexpr int kOutOfKeysStatus = 3;

class HeadlessFrontend final : public Frontend {
  public:
    explicit HeadlessFrontend(KeyScript script);

    void Show(const ScreenView&) override {}
    bool WantsChanges() const override { return false; }
    bool KeyWaiting() override;
    std::uint8_t TakeKey() override;
    void Wait(int ms) override;

    std::uint64_t Now() const { return clock_; }

  private:
    bool NextKeyHasArrived() const;
    std::uint64_t NextArrival() const { return lastRead_ + script_.keys[next_].waitMs; }
    bool StopIsNext() const { return next_ < script_.keys.size() && script_.keys[next_].stop; }
    // Ends the run if the clock has reached a stop.
    void CheckStop() const;

    KeyScript script_;
    std::size_t next_ = 0;
    std::uint64_t clock_ = 0;
    std::uint64_t lastRead_ = 0;  // when the previous key was read (0: the start)
    std::uint64_t idlePollClock_ = 0;
    int idlePolls_ = 0;  // key tests in a row that found nothing at this time
};

}  // namespace kh::headless
