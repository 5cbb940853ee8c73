/*
 * Sets up and inspects in-process runs of the episode screens. The suite writes one computed
 * picture to a temporary file; each test then resets the program, loads that picture and maps
 * every pixel value to its own character and attribute, so a screen cell can be traced back to a
 * pixel. Keys replaces the scripted front-end, Run turns a program exit into a status, and the
 * cell readers look at the screen memory afterwards. StateWhere works apart from the screen,
 * searching for a generator state that gives the draws a test needs.
 */
#include "tests/episode/EpisodeFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "common/ProgramExit.h"
#include "common/random.h"
#include "console/TextConsole.h"
#include "console/cp437.h"
#include "frontends/headless/KeyScript.h"
#include "game/ResetProgram.h"
#include "picture/PictureState.h"
#include "picture/PzxCodec.h"

namespace kh::test {

std::uint8_t Pixel(int x, int y) {
    return static_cast<std::uint8_t>((7 * x + 13 * y) % 256);
}

std::uint32_t StateWhere(const std::vector<Want>& wants) {
    // State 0 is not tried: the counter wraps to it after 4294967295, which ends the search, and
    // it doubles as the result on failure.
    for (std::uint32_t s = 1; s != 0; ++s) {
        // A fresh copy for each candidate, because Next advances the state it works on.
        Draws d{s};
        bool all = true;
        for (const Want& w : wants) {
            const int v = d.Next(w.n);
            if (v < w.lo || v > w.hi) {
                all = false;
                break;
            }
        }
        if (all) return s;
    }
    ADD_FAILURE() << "no generator state gives these draws";
    return 0;
}

std::filesystem::path EpisodeTest::picturePath_;

// The cells are copied, so a kept screen stays as it was when the program draws on. The time is
// that of the virtual clock.
void WatchingFrontend::Show(const ScreenView& view) {
    if (keep_)
        shows_.push_back(
            {keys_.Now(), std::vector<std::uint8_t>(view.cells, view.cells + kScreenBytes)});
}

void EpisodeTest::SetUpTestSuite() {
    constexpr int kWidth = 320, kHeight = 200;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels.push_back(Pixel(x, y));
    const std::vector<std::uint8_t> file = pzx::EncodePzx(kWidth, kHeight, pixels, {});
    // The process id keeps test processes running at the same time from sharing, and deleting, one
    // file.
    picturePath_ = std::filesystem::temp_directory_path() /
                   ("kh-episode-" + std::to_string(::getpid()) + ".pzx");
    // The stream closes when this function returns, so the file is complete before the first SetUp
    // opens it.
    std::ofstream out(picturePath_, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
}

void EpisodeTest::TearDownTestSuite() {
    std::filesystem::remove(picturePath_);
}

void EpisodeTest::SetUp() {
    ResetProgram();
    kuv = std::make_unique<BitMap>(picturePath_.c_str());
    // Pixel (100, 50) has the value 1350 mod 256 = 70 and so shows as character 70 with attribute
    // 185.
    for (int p = 0; p < 256; ++p) {
        Merkki[p] = PixelChar(static_cast<std::uint8_t>(p));
        Vari[p] = PixelAttr(static_cast<std::uint8_t>(p));
    }
    textmode(C4350);
    _setcursortype(_NOCURSOR);
    // Must come before clrscr, which fills the screen with the current attribute.
    textattr(15);
    clrscr();
    // An empty script, so that `frontend_` is set even in a test that never calls Keys itself.
    Keys("");
}

void EpisodeTest::TearDown() {
    ResetProgram();
}

void EpisodeTest::Keys(std::string_view script) {
    KeyScriptResult parsed = ParseKeyScript(script);
    // A script that does not parse ends only this function; the front-end attached before stays in
    // place.
    ASSERT_EQ(parsed.error, "") << script;
    frontend_ = std::make_unique<WatchingFrontend>(std::move(parsed.script));
    AttachFrontend(frontend_.get());
}

int EpisodeTest::Run(const std::function<void()>& f) {
    try {
        f();
    } catch (const ProgramExit& e) {
        return e.status;
    }
    return 0;
}

// Reads a key to find out, so a key that is left is consumed by the check.
bool EpisodeTest::KeysUsedUp() {
    return Run([] { getch(); }) == kOutOfKeysStatus;
}

std::uint8_t EpisodeTest::Char(int column, int row) {
    return ruutu[row * kRowBytes + column * 2];
}

std::uint8_t EpisodeTest::Attr(int column, int row) {
    return ruutu[row * kRowBytes + column * 2 + 1];
}

std::string EpisodeTest::Text(int row, int from, int to) {
    std::string s;
    for (int c = from; c < to; ++c) s += cp437::ToUtf8(Char(c, row));
    return s;
}

std::string EpisodeTest::Line(int row, int from, int to) {
    std::string s = Text(row, from, to);
    // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

::testing::AssertionResult EpisodeTest::ShowsPicture(int sx, int sy, int column, int row, int w,
                                                     int h) {
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            const std::uint8_t p = Pixel(sx + j, sy + i);
            if (Char(column + j, row + i) != PixelChar(p) ||
                Attr(column + j, row + i) != PixelAttr(p))
                return ::testing::AssertionFailure()
                       << "cell (" << column + j << ", " << row + i << ") is not pixel (" << sx + j
                       << ", " << sy + i << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kh::test
