// The line that asks for room fits the terminal it is shown in, the sizes first.
#include <gtest/gtest.h>

#include "frontends/terminal/CursesScreen.h"

namespace kh::terminal {
namespace {

TEST(TooSmallText, FitsAnyTerminalWithTheSizesFirst) {
    const struct {
        Size size;
        const char* text;
    } cases[] = {
        {{24, 79}, "The game needs a terminal of 80 x 50 characters; this one is 79 x 24."},
        {{10, 40}, "Needs 80 x 50, has 40 x 10"},
        {{10, 20}, "80x50 > 20x10"},
        {{5, 8}, "80x50 >"},
        {{1, 1}, "8"},
    };
    for (const auto& c : cases) EXPECT_EQ(TooSmallText(50, c.size), c.text) << c.size.columns;
}

}  // namespace
}  // namespace kh::terminal
