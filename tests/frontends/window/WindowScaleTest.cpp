// Where the picture goes in the window: pure rules, no display.
#include <gtest/gtest.h>

#include "frontends/window/WindowScale.h"

namespace kh::sdl {
namespace {

struct ScaleCase {
    int w, h;
    int initialScale;
    PixelRect picture;
};

class WindowScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScaleTest, LargestWholeScaleAtFourToThree) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(InitialScale(c.w, c.h), c.initialScale);
    const PixelRect r = PictureRect(c.w, c.h);
    EXPECT_EQ(r, c.picture) << r.x << "," << r.y << " " << r.w << "x" << r.h;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowScaleTest,
    testing::Values(ScaleCase{640, 480, 1, {0, 0, 640, 480}},
                    ScaleCase{1280, 960, 2, {0, 0, 1280, 960}},
                    // Full HD: twice, centred, with bars left and right and a strip above.
                    ScaleCase{1920, 1080, 2, {320, 60, 1280, 960}},
                    ScaleCase{1920, 1440, 3, {0, 0, 1920, 1440}},
                    ScaleCase{3840, 2160, 4, {640, 120, 2560, 1920}},
                    // Height decides for a wide window, width for a tall one.
                    ScaleCase{2000, 959, 1, {680, 239, 640, 480}},
                    ScaleCase{1279, 2000, 1, {319, 760, 640, 480}},
                    // Smaller than one scale: the largest 4:3 that fits, never a whole scale of 0.
                    ScaleCase{320, 240, 1, {0, 0, 320, 240}},
                    ScaleCase{600, 200, 1, {167, 0, 266, 200}},
                    ScaleCase{400, 600, 1, {0, 150, 400, 300}}));

TEST(WindowScaleTest, EmptyAreaHasNoPicture) {
    EXPECT_EQ(PictureRect(0, 480), PixelRect{});
    EXPECT_EQ(PictureRect(640, 0), PixelRect{});
}

}  // namespace
}  // namespace kh::sdl
