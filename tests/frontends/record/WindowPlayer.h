#pragma once
// A player at the window: reads the screen at every idle moment, as a person reads it, and
// answers what it asks with SDL events, once per screen. The recording is timed by the track
// the game draws, not by the wall clock, which a loaded machine makes late.
#include <string>

#include "tests/frontends/window/WindowTestSupport.h"

namespace kh::test {

enum class WindowGame {
    kSeason,     // a whole season of trading, a name with Finnish letters
    kTwoGames,   // two seasons in a row, a name entered after each
    kGivesUp,    // all money in cola, nothing recorded; declines with "Y", then gives up
    kLosesFans,  // no cola: the fans leave in two episodes
};

class WindowPlayer {
  public:
    explicit WindowPlayer(WindowGame game) : game_(game) {}
    void operator()(Idle what);
    // What went wrong, if the screen showed what this player cannot answer.
    const std::string& Trouble() const { return trouble_; }

  private:
    void Answer(const std::string& text, Idle what);
    void Entry(const std::string& text, std::size_t at);
    void Recording();

    WindowGame game_;
    std::string acted_;
    bool sawScores_ = false;
    bool skipped_ = false;
    bool recording_ = false;
    int presses_ = 0;
    int episodes_ = 0;
    int games_ = 0;
    int giveUpOffers_ = 0;
    std::string trouble_;
};

}  // namespace kh::test
