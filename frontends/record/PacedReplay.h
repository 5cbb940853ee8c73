#pragma once
// A recording played back on a visible front-end at the pace it was played. The keys and the
// program's time come from the headless clock, checked as in a headless verify; the front-end
// only shows the screen and lets real time pass, the program's time divided by the speed.
// The player's keys do not play: Space pauses and resumes, + and - double and halve the
// speed, q or Esc stops the replay.
#include <cstdint>
#include <string>

#include "console/Frontend.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/keyscript/KeyScript.h"
#include "frontends/record/ReplayChecks.h"
#include "frontends/record/ReplaySpeed.h"

namespace kh {

// The status of a replay stopped with q or Esc.
inline constexpr int kReplayStoppedStatus = 0;

// What a replay says in the title: "replay, speed 2", and ", paused".
std::string ReplayTitle(double speed, bool paused);

class PacedReplay final : public Frontend {
  public:
    // speed: 1 as played, 2 twice as fast, 0 without pauses; kSlowestSpeed to kFastestSpeed.
    PacedReplay(Frontend& visible, const KeyScript& script, std::string file, double speed);

    void Show(const ScreenView& view) override;
    bool KeyWaiting() override;
    std::uint8_t TakeKey() override;
    void Wait(int ms) override;

    const ReplayChecks& Checks() const { return checks_; }
    // After the run: see ReplayChecks::Finish. A replay stopped (q, Esc, a signal, a closed
    // window) ended early.
    bool Finish() { return !stopped_ && checks_.Finish(); }
    // The player stopped it with q or Esc.
    bool StoppedByKey() const { return stoppedByKey_; }

  private:
    // Lets `ms` of the program's time pass in real time, minding the control keys.
    void Pace(std::uint64_t ms);
    void Controls();
    // Tells the title what the replay does now, when that changed.
    void Say();

    Frontend& visible_;
    const KeyScript& script_;
    headless::HeadlessFrontend clock_;
    ReplayChecks checks_;
    double speed_;
    bool paused_ = false;
    bool stopped_ = false;  // the visible front-end or a control key ended the run
    bool stoppedByKey_ = false;
    std::string said_;
    std::size_t taken_ = 0;
    std::uint64_t lastRead_ = 0;
};

}  // namespace kh
