#pragma once
// A program that tests for a key over and over without pausing (the intro's last loop once it
// runs at full speed) is held to about one test a display refresh, so it neither floods the
// screen with frames nor burns a processor while the player is away. Two tests between waits
// happen in passing (a loop that tests, then a routine that tests again before it pauses) and
// cost nothing; from the third on, each test holds a refresh. A loop that tests twice around
// each frame it draws (the intro's last line) holds once a frame: a test that follows the hold
// of a freshly drawn frame, with nothing drawn since, passes. A front-end that holds frames
// back until the next refresh says when the held frame will be shown, and the test waits for
// that instead.
#include <chrono>
#include <optional>

namespace kh {

class SpinGovernor {
  public:
    using Clock = std::chrono::steady_clock;

    explicit SpinGovernor(Clock::duration frame) : frame_(frame) {}
    void SetFrame(Clock::duration frame) { frame_ = frame; }
    Clock::duration Frame() const { return frame_; }

    // The program paused or read a key: whatever it does next is not a spin.
    void Waited() {
        testedSinceWait_ = false;
        testsSinceShown_ = 0;
    }
    // A frame reached the player.
    void Shown() { testsSinceShown_ = 0; }
    // Cells changed since the last test (for a front-end that shows them at once).
    void Drew() { drawnSinceTest_ = true; }

    // How long a key test should hold before it answers, if at all. `frameDue` is when a frame
    // drawn but not yet shown will be shown (nothing for a front-end that shows at once).
    std::optional<Clock::time_point> HoldUntil(Clock::time_point now, bool keyWaiting,
                                               std::optional<Clock::time_point> frameDue) const {
        if (keyWaiting || !testedSinceWait_) return std::nullopt;
        if (heldAFrame_ && !drawnSinceTest_) return std::nullopt;
        if (frameDue) return frameDue;
        if (testsSinceShown_ >= 2) return now + frame_;
        return std::nullopt;
    }
    // Counts a key test, after its hold (`held`: it did hold).
    void Tested(bool held = false) {
        heldAFrame_ = held && drawnSinceTest_;
        drawnSinceTest_ = false;
        testedSinceWait_ = true;
        ++testsSinceShown_;
    }

  private:
    Clock::duration frame_;
    bool testedSinceWait_ = false;
    int testsSinceShown_ = 0;
    bool drawnSinceTest_ = false;
    bool heldAFrame_ = false;  // the last test held a frame just drawn
};

}  // namespace kh
