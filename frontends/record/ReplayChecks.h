#pragma once
// Plays a recording's keys exactly as the recording saw them, and proves it: between the
// program and the front-end that delivers the keys (the headless clock), it keeps each key
// from the key tests the recording says missed it, and at every key read compares the
// screen and the generator with the recording's check. The first difference ends the run
// with kDriftStatus and a message naming the recording's line. A game that ends by itself
// has read every key of its recording: an item after its last read is a drift too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/ProgramExit.h"
#include "console/Frontend.h"
#include "frontends/keyscript/KeyScript.h"

namespace kh {

inline constexpr int kDriftStatus = 4;

// Notes whether the run ended inside `call` (a ProgramExit): then the game did not end by
// itself.
template <class Call>
auto NotingExit(bool& cutShort, Call call) {
    try {
        return call();
    } catch (const ProgramExit&) {
        cutShort = true;
        throw;
    }
}

class ReplayChecks final : public Frontend {
  public:
    // `inner` delivers the keys of `script`; `file` names the recording in the message.
    ReplayChecks(Frontend& inner, const KeyScript& script, std::string file);

    void Show(const ScreenView& view) override;
    // A check reads the cells at the key read, which the console shows right before it: the
    // frames in between are never compared, so they cost no diff.
    bool WantsChanges() const override { return inner_.WantsChanges(); }
    bool KeyWaiting() override;
    std::uint8_t TakeKey() override;
    void Wait(int ms) override;
    // Once a test was kept from the key, the rest of its polls miss too while no time passes.
    std::uint32_t KeyTestsMissing() const override;
    void MissKeyTests(std::uint32_t tests) override;

    // The game ended by itself, not cut short by the keys running out, a drift or a signal.
    // True when the recording holds more after the last read; Drift() names the line.
    bool Finish();

    // Empty while every check held; otherwise "FILE:LINE: what differed".
    const std::string& Drift() const { return drift_; }
    std::size_t ChecksHeld() const { return held_; }
    std::size_t KeysTaken() const { return taken_; }

  private:
    void Verify();

    Frontend& inner_;
    const KeyScript& script_;
    std::string file_;
    ScreenView shown_{};  // the last Show, its cells the console's; no cells before one
    std::size_t taken_ = 0;
    std::size_t nextCheck_ = 0;
    std::uint32_t hidden_ = 0;  // tests the next key was kept from
    bool keptFrom_ = false;     // the last key test was one of them, and no time passed since
    std::size_t held_ = 0;
    bool cutShort_ = false;  // the run ended inside one of the calls
    std::string drift_;
};

// For a recording that was cut inside a line, a line saying so; empty otherwise.
std::string CutNote(const KeyScript& script, const std::string& file, std::size_t checksHeld);

}  // namespace kh
