#pragma once
// In-process runs of the episode's screens: the program reset, an 80 x 50 console, a test
// picture as `kuv` with a one-to-one cell mapping, scripted keys on a virtual clock, and the
// generator's rule for the draws the tests work out.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/support/Draws.h"
#include "tests/support/InProcess.h"

namespace kh::test {

// The test picture: 320 x 200, pixel (x, y) = (7x + 13y) mod 256, so that a neighbouring
// column or row, or another frame 30 columns away, always gives another value.
std::uint8_t Pixel(int x, int y);
// The cell a pixel value becomes: character = value, attribute = 255 - value.
inline std::uint8_t PixelChar(std::uint8_t p) {
    return p;
}
inline std::uint8_t PixelAttr(std::uint8_t p) {
    return static_cast<std::uint8_t>(255 - p);
}

class EpisodeTest : public InProcessTest {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // True when the script has no key left.
    static bool KeysUsedUp();
    // The screens shown from now on are kept.
    void WatchScreens() { Seen().KeepShows(); }
    const std::vector<Shown>& Shows() const { return Seen().Shows(); }

    // The picture rectangle at (sx, sy) of w x h pixels is on screen at (column, row).
    static ::testing::AssertionResult ShowsPicture(int sx, int sy, int column, int row, int w,
                                                   int h);

  private:
    static std::filesystem::path picturePath_;  // the test picture, written once a suite
};

}  // namespace kh::test
