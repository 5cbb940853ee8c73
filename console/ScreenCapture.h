#pragma once
#include <cstdint>

#include "console/Frontend.h"
#include "console/ShownScreen.h"

namespace kh {

// A front-end that only looks: it keeps what it is shown, has no keys, and lets time pass at
// once. Attached for a moment after a run, it takes the screen as the program left it.
class ScreenCapture final : public Frontend {
  public:
    void Show(const ScreenView& view) override { screen_.Take(view); }
    bool KeyWaiting() override { return false; }
    std::uint8_t TakeKey() override { return 0; }
    void Wait(int) override {}

    const ShownScreen& Screen() const { return screen_; }

  private:
    ShownScreen screen_;
};

}  // namespace kh
