#pragma once
// Records a game as a key script while it is played on any front-end.
//
// Time is the program's own: the delays it asked for and the time it spent blocked on a key
// read, never the time drawing took. A key is stamped with that time when the program first
// sees it (a key test that finds it, or the read that takes it), as a wait from the previous
// read, and with the number of key tests that found nothing at that same moment: a program
// spinning on the key test lets no time pass, so only that count says which test saw it.
// Every read is preceded by a check of what the player saw.
#include <cstdint>
#include <functional>
#include <string>

#include "console/Frontend.h"
#include "console/ShownScreen.h"
#include "frontends/keyscript/RecordingFile.h"

namespace kh {

class Recorder final : public Frontend {
  public:
    // `blockedClock` gives milliseconds on the clock a blocking read waits on.
    Recorder(Frontend& inner, RecordingFile& file, std::function<std::uint64_t()> blockedClock);

    void Show(const ScreenView& view) override;
    bool KeyWaiting() override;
    std::uint8_t TakeKey() override;
    void Wait(int ms) override;

  private:
    void Stamp();

    Frontend& inner_;
    RecordingFile& file_;
    std::function<std::uint64_t()> blockedClock_;
    ShownScreen screen_;
    bool shown_ = false;
    std::uint64_t now_ = 0;
    std::uint64_t lastRead_ = 0;
    std::uint64_t missTime_ = 0;  // the moment the misses were counted at
    std::uint32_t misses_ = 0;    // key tests that found nothing at that moment
    bool stamped_ = false;
    std::uint64_t stampWait_ = 0;
    std::uint32_t stampPolls_ = 0;
};

}  // namespace kh
