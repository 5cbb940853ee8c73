#pragma once
// In-process runs of the episode's screens: the program reset, an 80 x 50 console, a test
// picture as `kuv` with a one-to-one cell mapping, scripted keys on a virtual clock, and a
// generator whose draws the tests work out with their own copy of its rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/HeadlessFrontend.h"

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

// The generator's rule, written out again: state = state * 22695477 + 1, r = bits 16..30,
// random(n) = r * n / 32768.
struct Draws {
    std::uint32_t state;
    int Next(int n) {
        state = state * 22695477u + 1u;
        return static_cast<int>(((state >> 16) & 0x7fffu) * static_cast<std::uint32_t>(n) / 32768u);
    }
    std::uint32_t After(int calls) const {
        Draws d{state};
        for (int k = 0; k < calls; ++k) d.Next(1);
        return d.state;
    }
};

// random(n) is to fall in lo..hi.
struct Want {
    int n;
    int lo;
    int hi;
};
// The first generator state from which the draws come out as wanted, in this order.
std::uint32_t StateWhere(const std::vector<Want>& wants);

// What the player was shown at one moment: the console shows the screen before every wait.
struct Shown {
    std::uint64_t time;
    std::vector<std::uint8_t> cells;
    std::uint8_t Char(int column, int row) const { return cells[row * 160 + column * 2]; }
    std::uint8_t Attr(int column, int row) const { return cells[row * 160 + column * 2 + 1]; }
};

// The headless front-end, keeping every screen it was shown once asked to.
class WatchingFrontend final : public Frontend {
  public:
    explicit WatchingFrontend(KeyScript script) : keys_(std::move(script)) {}
    void Show(const ScreenView& view) override;
    bool KeyWaiting() override { return keys_.KeyWaiting(); }
    std::uint8_t TakeKey() override { return keys_.TakeKey(); }
    void Wait(int ms) override { keys_.Wait(ms); }
    std::uint64_t Now() const { return keys_.Now(); }
    const std::vector<Shown>& Shows() const { return shows_; }
    void Keep() { keep_ = true; }

  private:
    HeadlessFrontend keys_;
    bool keep_ = false;
    std::vector<Shown> shows_;
};

class EpisodeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Attaches a front-end playing this key script from virtual time 0.
    void Keys(std::string_view script);
    // Runs `f`; 0 when it returns, else the exit status it ended with (3: it wanted a key
    // the script no longer had).
    static int Run(const std::function<void()>& f);
    // True when the script has no key left.
    static bool KeysUsedUp();
    std::uint64_t Now() const { return frontend_->Now(); }
    // The screens shown from now on are kept.
    void WatchScreens() { frontend_->Keep(); }
    const std::vector<Shown>& Shows() const { return frontend_->Shows(); }

    // Screen cells, 0-based, absolute.
    static std::uint8_t Char(int column, int row);
    static std::uint8_t Attr(int column, int row);
    // Row `row` (0-based), columns from..to-1, as UTF-8.
    static std::string Text(int row, int from = 0, int to = 80);
    // The same without the blanks at its end.
    static std::string Line(int row, int from = 0, int to = 80);
    // The picture rectangle at (sx, sy) of w x h pixels is on screen at (column, row).
    static ::testing::AssertionResult ShowsPicture(int sx, int sy, int column, int row, int w,
                                                   int h);

  private:
    static std::filesystem::path picturePath_;  // the test picture, written once a suite
    std::unique_ptr<WatchingFrontend> frontend_;
};

}  // namespace kh::test
