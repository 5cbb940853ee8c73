// --png of a whole headless run: the file decodes to 640 x 400 and shows the cells the run
// left, pixel for pixel, as the rasteriser draws them.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "frontends/raster/ScreenRaster.h"
#include "tests/frontends/raster/GamePictures.h"
#include "tests/frontends/raster/PngFile.h"
#include "tests/support/RunProgram.h"

namespace kh {
namespace {

// Every pixel of `image` is the rasteriser's for the cells (its glyphs and colours are pinned
// cell by cell in screen_raster_test): the file holds the screen the run ended on, whole.
void ExpectShowsCells(const test::RgbImage& image, const std::string& cells) {
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 400);
    ASSERT_TRUE(cells.size() == 4000 || cells.size() == 8000) << cells.size();
    const int rows = static_cast<int>(cells.size()) / kRowBytes;
    std::vector<std::uint32_t> frame(kRasterPixels);
    DrawCells(frame, reinterpret_cast<const std::uint8_t*>(cells.data()), rows);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(image.At(x, y), frame[static_cast<std::size_t>(y * 640 + x)])
                << "x " << x << " y " << y;
}

// Runs headless, writing the cells and the picture of the screen the run ended on.
void ExpectPngOfRun(const std::string& script) {
    test::ScratchDir dir;
    test::WriteGamePictures(dir);
    const test::RunResult r =
        test::RunProgram(dir, script, {"--cells", dir.File("cells"), "--png", dir.File("s.png")});
    ASSERT_TRUE(dir.Exists("s.png")) << r.err;
    const std::string cells = dir.Read("cells");
    ExpectShowsCells(test::ReadPng(dir.File("s.png")), cells);
    // Something was on the screen to draw.
    EXPECT_NE(cells.find_first_not_of(std::string("\x20\x07\x00", 3)), std::string::npos);
}

TEST(ScreenPng, ShowsTheScreenOfAHeadlessRun) {
    ExpectPngOfRun("key n\nkey n\n");
}

TEST(ScreenPng, ShowsTheScreenAfterMoreKeys) {
    ExpectPngOfRun("key n\nkey n\nwait 500\nkey enter\nwait 3000\nkey 5\n");
}

TEST(ScreenPng, UnwritablePathIsReported) {
    test::ScratchDir dir;
    test::WriteGamePictures(dir);
    const test::RunResult r = test::RunProgram(dir, "key n\n", {"--png", dir.File("no/s.png")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write the screen file '" + dir.File("no/s.png") +
                         "': No such file or directory"),
              std::string::npos)
        << r.err;
}

// libpng is opened for the first picture. When what the loader finds under its name is no
// library, the picture alone is not written, with the reason in one line, and the run ends as
// for any screen file it cannot write.
TEST(ScreenPng, ALibraryThatCannotBeLoadedIsReported) {
    test::ScratchDir dir;
    test::WriteGamePictures(dir);
    const std::string library = "libpng" + std::to_string(PNG_LIBPNG_VER_DLLNUM) + ".so." +
                                std::to_string(PNG_LIBPNG_VER_SONUM);
    dir.Write(library, "");
    const char* before = std::getenv("LD_LIBRARY_PATH");
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    setenv("LD_LIBRARY_PATH", dir.path().c_str(), 1);
    const test::RunResult r = test::RunProgram(
        dir, "key n\n", {"--cells", dir.File("cells"), "--png", dir.File("s.png")});
    if (saved)
        setenv("LD_LIBRARY_PATH", saved->c_str(), 1);
    else
        unsetenv("LD_LIBRARY_PATH");
    EXPECT_EQ(r.status, 2);
    const std::string line = "kasettihuma: cannot write the screen file '" + dir.File("s.png") +
                             "': " + dir.File(library);
    const std::size_t at = r.err.rfind('\n', r.err.size() - 2);
    EXPECT_EQ(r.err.substr(at == std::string::npos ? 0 : at + 1, line.size()), line) << r.err;
    EXPECT_FALSE(dir.Exists("s.png"));
    EXPECT_FALSE(dir.Read("cells").empty()) << "the other screen files are still written";
}

}  // namespace
}  // namespace kh
