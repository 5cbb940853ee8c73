// Loading pictures from files: good ones, missing ones, refused ones, broken ones.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "common/ProgramExit.h"
#include "console/OldConsole.h"
#include "game/ResetProgram.h"
#include "picture/BitMap.h"
#include "picture/PzxCodec.h"
#include "tests/picture/PictureFiles.h"
#include "tests/support/ChildProcess.h"

namespace kh::test {
namespace {

// Runs `load` and returns the exit status it ended with (-1: it returned) and what it
// wrote on standard error.
template <class F>
std::pair<int, std::string> StatusAndError(F load) {
    ::testing::internal::CaptureStderr();
    int status = -1;
    try {
        load();
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    return {status, ::testing::internal::GetCapturedStderr()};
}

std::vector<std::uint8_t> PixelsOf(const BitMap& b) {
    return {b.kuva, b.kuva + std::size_t{b.w} * b.h};
}

TEST(BitMapLoad, ReadsSizeAndPixels) {
    WorkDir dir;
    // 3 x 2: a run over the row end, a high value, bytes left before the palette.
    dir.Write("P.PZX", FileOf(Of({2, 0, 1, 0}), Of({1, 196, 8, 193, 230}), Of({77, 77})));
    BitMap b("P.PZX");
    EXPECT_EQ(b.w, 3);
    EXPECT_EQ(b.h, 2);
    EXPECT_EQ(PixelsOf(b), Of({1, 8, 8, 8, 8, 230}));
}

TEST(BitMapLoad, FullSheetOf64000Pixels) {
    WorkDir dir;
    Bytes pixels(64000);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>((i % 320) / 5 + (i / 320) / 9);
    dir.Write("GFX.PZX", pzx::EncodePzx(320, 200, pixels, RampPalette()));
    BitMap b("GFX.PZX");
    EXPECT_EQ(b.w, 320);
    EXPECT_EQ(b.h, 200);
    EXPECT_EQ(PixelsOf(b), pixels);
}

TEST(BitMapLoad, MissingFileEndsTheProgramWithItsName) {
    WorkDir dir;
    for (const char* name : {"GFX.PZX", "GFX2.PZX"}) {
        const auto [status, err] = StatusAndError([&] { BitMap b(name); });
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err, std::string("\n\rFile ") + name + " puuttuu.\n\r");
    }
}

// A FIFO would block the load forever, and a device or a directory is no picture: each gets
// the message of a missing file, without blocking.
TEST(BitMapLoad, WhatIsNoRegularFileIsTakenForAMissingOne) {
    WorkDir dir;
    ASSERT_EQ(mkfifo("GFX.PZX", 0666), 0);
    std::filesystem::create_symlink("/dev/zero", "GFX2.PZX");
    std::filesystem::create_directory("DIR.PZX");
    for (const char* name : {"GFX.PZX", "GFX2.PZX", "DIR.PZX"}) {
        const int status = RunInChild([name] {
            const auto [exitStatus, err] = StatusAndError([&] { BitMap b(name); });
            if (exitStatus != 1) return 10;
            return err == std::string("\n\rFile ") + name + " puuttuu.\n\r" ? 0 : 11;
        });
        EXPECT_EQ(status, 0) << name << " (-1: blocked; 10: loaded; 11: another message)";
    }
}

// A picture in its place that cannot be opened (here: no descriptor left) is said to be
// there, with the reason, after the old line.
TEST(BitMapLoad, APictureThereThatCannotBeOpenedSaysWhy) {
    WorkDir dir;
    dir.Write("GFX.PZX", pzx::EncodePzx(320, 200, Bytes(64000, 3), RampPalette()));
    const int status = RunInChild([] {
        const auto [exitStatus, err] = StatusAndError([] {
            const int next = dup(0);
            close(next);
            const rlimit few{static_cast<rlim_t>(next), static_cast<rlim_t>(next)};
            setrlimit(RLIMIT_NOFILE, &few);
            BitMap b("GFX.PZX");
        });
        if (exitStatus != 1) return 10;
        return err == "\n\rFile GFX.PZX puuttuu.\n\rkasettihuma: GFX.PZX is there but cannot be "
                      "opened: Too many open files\n"
                   ? 0
                   : 11;
    });
    EXPECT_EQ(status, 0) << "10: loaded; 11: another message";
}

TEST(BitMapLoad, SecondSheetMissingAfterAGoodFirst) {
    WorkDir dir;
    dir.Write("GFX.PZX", pzx::EncodePzx(320, 200, Bytes(64000, 3), RampPalette()));
    ResetProgram();
    textmode(C80);
    std::unique_ptr<BitMap> first;
    const auto [status, err] = StatusAndError([&] {
        first = std::make_unique<BitMap>("GFX.PZX");
        BitMap second("GFX2.PZX");
    });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->w, 320);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "\n\rFile GFX2.PZX puuttuu.\n\r");
    // The message goes to standard error only: the screen stays blank.
    for (int i = 0; i < 25 * kRowBytes; i += 2) ASSERT_EQ(ruutu[i], ' ') << i;
}

TEST(BitMapLoad, RefusesSizesOutsideTheFormatNamingTheFile) {
    WorkDir dir;
    const Bytes headers[] = {
        Of({0xFF, 0x00, 0xFF, 0x00}),  // 256 x 256: the 16-bit product is 0
        Of({0x3F, 0x01, 0xCC, 0x00}),  // 320 x 205 = 65,600
        Of({0xFF, 0xFF, 0xFF, 0xFF}),  // 65536 x 65536
        Of({0x05, 0x00}),              // no full header
        {},
    };
    for (const Bytes& header : headers) {
        dir.Write("BIG.PZX", FileOf(header, Bytes(200, 1)));
        if (header.size() < 4) dir.Write("BIG.PZX", header);
        const auto [status, err] = StatusAndError([] { BitMap b("BIG.PZX"); });
        EXPECT_EQ(status, 1) << header.size();
        EXPECT_NE(err.find("File BIG.PZX"), std::string::npos) << err;
        // One line of text, framed by the line ends the other messages use.
        EXPECT_EQ(err.find('\n', 1), err.size() - 2) << err;
    }
}

// A small picture of known codes, so that the pixels of every cut can be worked out.
struct Code {
    int count;  // pixels it makes
    Bytes bytes;
};

const std::vector<Code>& SmallCodes() {
    static const std::vector<Code> codes = {
        {1, Of({12})},       {5, Of({197, 40})},  {1, Of({192})}, {2, Of({194, 255})},
        {1, Of({193, 200})}, {9, Of({201, 0})},   {1, Of({7})},   {4, Of({196, 13})},
        {1, Of({0})},        {3, Of({195, 192})}, {1, Of({1})},   {1, Of({1})},
    };
    return codes;
}

TEST(BitMapLoad, EveryTruncationLoadsAndFillsTheRestWith255) {
    // 6 x 5 = 30 pixels.
    Bytes body, pixels;
    std::vector<std::size_t> endOfCode;  // body length at which each code is complete
    std::vector<std::size_t> pixelsAfter;
    for (const Code& c : SmallCodes()) {
        body.insert(body.end(), c.bytes.begin(), c.bytes.end());
        pixels.insert(pixels.end(), static_cast<std::size_t>(c.count), c.bytes.back());
        endOfCode.push_back(body.size());
        pixelsAfter.push_back(pixels.size());
    }
    ASSERT_EQ(pixels.size(), 30u);
    const Bytes file = FileOf(HeaderOf(6, 5), body);

    WorkDir dir;
    for (std::size_t length = 0; length <= file.size(); ++length) {
        dir.Write("CUT.PZX", Bytes(file.begin(), file.begin() + static_cast<long>(length)));
        const auto [status, err] = StatusAndError([&] {
            BitMap b("CUT.PZX");
            const std::size_t bodyLength = length - 4;
            std::size_t whole = 0;  // pixels made by the codes that are all there
            for (std::size_t k = 0; k < endOfCode.size(); ++k)
                if (endOfCode[k] <= bodyLength) whole = pixelsAfter[k];
            Bytes expected(pixels.begin(), pixels.begin() + static_cast<long>(whole));
            expected.resize(30, 255);
            EXPECT_EQ(PixelsOf(b), expected) << "cut at " << length;
        });
        EXPECT_EQ(status, length < 4 ? 1 : -1) << "cut at " << length << ": " << err;
    }
}

TEST(BitMapLoad, RandomlyDamagedFilesLoadSafely) {
    Bytes body;
    for (const Code& c : SmallCodes()) body.insert(body.end(), c.bytes.begin(), c.bytes.end());
    const Bytes good = FileOf(HeaderOf(6, 5), body);

    WorkDir dir;
    std::minstd_rand rng(3);
    int loaded = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes f = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = f.empty() ? 0 : rng() % f.size();
            switch (rng() % 5) {
                case 0:  // any byte, header included
                    if (!f.empty()) f[at] = static_cast<std::uint8_t>(rng());
                    break;
                case 1:  // a body byte into the run range
                    if (f.size() > 4)
                        f[4 + rng() % (f.size() - 4)] = static_cast<std::uint8_t>(193 + rng() % 63);
                    break;
                case 2:
                    f.resize(at);
                    break;
                case 3:
                    f.insert(f.begin() + static_cast<long>(at), static_cast<std::uint8_t>(rng()));
                    break;
                default:
                    if (!f.empty()) f.erase(f.begin() + static_cast<long>(at));
                    break;
            }
        }
        dir.Write("BAD.PZX", f);
        const pzx::Decoded reference = pzx::DecodeFile(f);
        const auto [status, err] = StatusAndError([&] {
            BitMap b("BAD.PZX");
            ASSERT_EQ(std::uint64_t{b.w} * b.h, reference.header.Pixels());
            ASSERT_EQ(PixelsOf(b), reference.pixels);
            ++loaded;
        });
        if (status != -1) {
            ++refused;
            EXPECT_EQ(status, 1);
            EXPECT_FALSE(reference.header.Usable());
        } else {
            EXPECT_TRUE(reference.header.Usable());
        }
    }
    // The damage reached both outcomes.
    EXPECT_GT(loaded, 1000);
    EXPECT_GT(refused, 10);
}

}  // namespace
}  // namespace kh::test
