#pragma once
// Plays a recording's keys exactly as the recording saw them, and proves it: between the
// program and the front-end that delivers the keys (the headless clock), it keeps each key
// from the key tests the recording says missed it, and at every key read compares the
// screen and the generator with the recording's check. The first difference ends the run
// with kDriftStatus and a message naming the recording's line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/Frontend.h"
#include "console/ShownScreen.h"
#include "frontends/keyscript/KeyScript.h"

namespace kh {

inline constexpr int kDriftStatus = 4;

class ReplayChecks final : public Frontend {
  public:
    // `inner` delivers the keys of `script`; `file` names the recording in the message.
    ReplayChecks(Frontend& inner, const KeyScript& script, std::string file);

    void Show(const ScreenView& view) override;
    bool WantsChanges() const override { return !script_.checks.empty() || inner_.WantsChanges(); }
    bool KeyWaiting() override;
    std::uint8_t TakeKey() override;
    void Wait(int ms) override { inner_.Wait(ms); }

    // Empty while every check held; otherwise "FILE:LINE: what differed".
    const std::string& Drift() const { return drift_; }
    std::size_t ChecksHeld() const { return held_; }
    std::size_t KeysTaken() const { return taken_; }

  private:
    void Verify();

    Frontend& inner_;
    const KeyScript& script_;
    std::string file_;
    ShownScreen screen_;
    bool shown_ = false;
    std::size_t taken_ = 0;
    std::size_t nextCheck_ = 0;
    std::uint32_t hidden_ = 0;  // tests the next key was kept from
    std::size_t held_ = 0;
    std::string drift_;
};

}  // namespace kh
