// The pzx tool run as a program: round trips, shortest bodies, errors and their statuses.
// PNG fixtures are written here with libpng's own simple writer.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "picture/PzxCodec.h"
#include "tests/picture/PictureFiles.h"

namespace kh::test {
namespace {

struct ToolRun {
    int status = -1;
    std::string out, err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs pzx in the current directory with the arguments given as shell words; one that
// blocks is ended after a minute (status 124).
ToolRun Pzx(const std::string& args) {
    const std::string command =
        std::string("timeout 60 '") + PZX_BINARY + "' " + args + " >tool.out 2>tool.err";
    const int raw = std::system(command.c_str());
    ToolRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp("tool.out");
    r.err = Slurp("tool.err");
    return r;
}

// An indexed PNG of `entries` palette colours; libpng picks the smallest bit depth for them.
void WriteColormapPng(const std::string& path, unsigned width, unsigned height, const Bytes& pixels,
                      const Bytes& colormap) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(colormap.size() / 3);
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, colormap.data()))
        << image.message;
}

void WriteRgbPng(const std::string& path, unsigned width, unsigned height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    const Bytes rgb(3u * width * height, 90);
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr));
}

// Bit depth and colour type straight from the IHDR chunk.
std::pair<int, int> DepthAndType(const Bytes& png) {
    return {png.at(24), png.at(25)};
}

// The colours of a PNG as libpng reads them, RGB a pixel.
Bytes ColoursOf(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    Bytes rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    return rgb;
}

Bytes Pattern(unsigned width, unsigned height) {
    Bytes p(width * height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            p[y * width + x] = static_cast<std::uint8_t>(x / 3 == y % 4 ? 250 : (x * 37 + y) % 256);
    return p;
}

void ExpectOneLineNaming(const ToolRun& r, const std::string& file) {
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(PzxTool, DecodeThenEncodeGivesTheSameFile) {
    WorkDir dir;
    const Bytes pixels = Pattern(21, 11);
    const Bytes original = pzx::EncodePzx(21, 11, pixels, RampPalette());
    dir.Write("IN.PZX", original);

    const ToolRun decoded = Pzx("decode IN.PZX out.png");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(decoded.err, "");
    const Bytes png = dir.Read("out.png");
    EXPECT_EQ(DepthAndType(png), std::make_pair(8, PNG_COLOR_TYPE_PALETTE));
    // Every pixel shows its palette entry's colour.
    const Bytes rgb = ColoursOf("out.png");
    ASSERT_EQ(rgb.size(), 3u * pixels.size());
    const pzx::Palette palette = RampPalette();
    for (std::size_t i = 0; i < pixels.size(); ++i)
        for (int t = 0; t < 3; ++t) ASSERT_EQ(rgb[3 * i + t], palette[3 * pixels[i] + t]) << i;

    ASSERT_EQ(Pzx("encode out.png AGAIN.PZX").status, 0);
    EXPECT_EQ(dir.Read("AGAIN.PZX"), original);
}

TEST(PzxTool, EncodesEveryPaletteBitDepth) {
    WorkDir dir;
    for (const int entries : {2, 4, 16, 256}) {
        const int depth = entries == 2 ? 1 : entries == 4 ? 2 : entries == 16 ? 4 : 8;
        const unsigned width = 13, height = 7;  // rows that end inside a byte at low depths
        Bytes pixels(width * height);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 5) % entries);
        Bytes colormap(3u * entries);
        for (std::size_t i = 0; i < colormap.size(); ++i)
            colormap[i] = static_cast<std::uint8_t>(255 - i % 256);
        WriteColormapPng(dir.path() + "/in.png", width, height, pixels, colormap);
        ASSERT_EQ(DepthAndType(dir.Read("in.png")), std::make_pair(depth, PNG_COLOR_TYPE_PALETTE));

        const ToolRun r = Pzx("encode in.png OUT.PZX");
        ASSERT_EQ(r.status, 0) << entries << ": " << r.err;
        const pzx::Decoded d = pzx::DecodeFile(dir.Read("OUT.PZX"));
        EXPECT_TRUE(d.Clean());
        EXPECT_EQ(d.header.width, width);
        EXPECT_EQ(d.header.height, height);
        EXPECT_EQ(d.pixels, pixels) << entries;
        pzx::Palette expected{};  // the entries the PNG lacks are 0
        std::copy(colormap.begin(), colormap.end(), expected.begin());
        EXPECT_EQ(d.palette, expected) << entries;
        // And back again, exactly.
        ASSERT_EQ(Pzx("decode OUT.PZX back.png").status, 0);
        ASSERT_EQ(Pzx("encode back.png BACK.PZX").status, 0);
        EXPECT_EQ(dir.Read("BACK.PZX"), dir.Read("OUT.PZX"));
    }
}

TEST(PzxTool, ShortestBodyForHandWorkedRows) {
    WorkDir dir;
    // Two rows of 8, one stream: ten 5s (a run over the row end: 202, 5), one 200 (193, 200),
    // two 7s (two literals), three 1s (195, 1).
    const Bytes pixels = Of({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 200, 7, 7, 1, 1, 1});
    Bytes colormap(3 * 256);
    for (std::size_t i = 0; i < colormap.size(); ++i) colormap[i] = static_cast<std::uint8_t>(i);
    WriteColormapPng(dir.path() + "/rows.png", 8, 2, pixels, colormap);
    ASSERT_EQ(Pzx("encode rows.png ROWS.PZX").status, 0);
    const Bytes file = dir.Read("ROWS.PZX");
    ASSERT_EQ(file.size(), 4u + 8u + 768u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 12),
              Of({7, 0, 1, 0, 202, 5, 193, 200, 7, 7, 195, 1}));

    const ToolRun info = Pzx("info ROWS.PZX");
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.out, "width 8\nheight 2\nbody 8 bytes\npalette at 12\ndecodes cleanly yes\n");
}

TEST(PzxTool, InfoTellsWhatIsWrongWithABody) {
    WorkDir dir;
    // 4 x 1 whose run overruns, then a body that reaches into a palette too short for it.
    dir.Write("RUN.PZX", FileOf(Of({3, 0, 0, 0}), Of({1, 200, 9})));
    ToolRun r = Pzx("info RUN.PZX");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("body 3 bytes\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("decodes cleanly no: a run goes past the last pixel"), std::string::npos)
        << r.out;

    dir.Write("CUT.PZX", Of({3, 0, 0, 0, 1, 2}));
    r = Pzx("info CUT.PZX");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("palette at -762\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("the body ends early"), std::string::npos) << r.out;
    // Decoding still gives the picture as the game would load it, with a warning.
    r = Pzx("decode CUT.PZX cut.png");
    EXPECT_EQ(r.status, 0);
    ExpectOneLineNaming(r, "CUT.PZX");
}

TEST(PzxTool, ErrorsAreOneLineWithStatus1) {
    WorkDir dir;
    dir.Write("junk.png", Of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    WriteRgbPng(dir.path() + "/rgb.png", 4, 4);
    WriteColormapPng(dir.path() + "/big.png", 256, 256, Bytes(65536, 1), Bytes(6, 50));
    WriteColormapPng(dir.path() + "/limit.png", 65535, 1, Bytes(65535, 1), Bytes(6, 50));
    WriteColormapPng(dir.path() + "/small.png", 4, 4, Bytes(16, 1), Bytes(6, 50));
    Bytes small = dir.Read("small.png");
    ASSERT_GT(small.size(), 60u);
    dir.Write("broken.png", Bytes(small.begin(), small.end() - 20));  // image data cut short
    dir.Write("BIG.PZX", FileOf(Of({0xFF, 0, 0xFF, 0}), Of({1})));
    dir.Write("TINY.PZX", Of({1, 2}));

    const struct {
        std::string args, file;
    } cases[] = {
        {"encode missing.png OUT.PZX", "missing.png"},
        {"encode junk.png OUT.PZX", "junk.png"},
        {"encode rgb.png OUT.PZX", "rgb.png"},
        {"encode big.png OUT.PZX", "big.png"},
        {"encode broken.png OUT.PZX", "broken.png"},
        {"decode MISSING.PZX out.png", "MISSING.PZX"},
        {"decode BIG.PZX out.png", "BIG.PZX"},
        {"info TINY.PZX", "TINY.PZX"},
        {"info BIG.PZX", "BIG.PZX"},
    };
    for (const auto& c : cases) {
        const ToolRun r = Pzx(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        ExpectOneLineNaming(r, c.file);
    }
    EXPECT_FALSE(std::ifstream("OUT.PZX").good());
    // 65,535 pixels is still a picture.
    EXPECT_EQ(Pzx("encode limit.png LIMIT.PZX").status, 0);
}

// Inputs that are no readable file get one line naming the file and the reason, without
// blocking; a huge file is read only as far as its format needs.
TEST(PzxTool, EveryInputIsReadWithinBoundsOrRefusedWithItsReason) {
    WorkDir dir;
    std::filesystem::create_directory(dir.path() + "/dir.png");
    std::filesystem::create_directory(dir.path() + "/DIR.PZX");
    ASSERT_EQ(mkfifo((dir.path() + "/fifo.png").c_str(), 0666), 0);
    ASSERT_EQ(mkfifo((dir.path() + "/FIFO.PZX").c_str(), 0666), 0);
    // 1 GiB with nothing on the disk: a 1 x 1 picture, zero bytes, a grey palette at the end.
    {
        std::ofstream huge(dir.path() + "/HUGE.PZX", std::ios::binary);
        huge.write("\0\0\0\0\x07", 5);
        huge.seekp((1 << 30) - 768);
        const std::string grey(768, '\x40');
        huge.write(grey.data(), static_cast<std::streamsize>(grey.size()));
        std::ofstream notPng(dir.path() + "/huge.png", std::ios::binary);
        notPng.seekp((1 << 30) - 1);
        notPng.put('x');
    }
    // A 100-byte PNG whose chunk after the header claims 1.9 GB of suggested palettes: libpng
    // took that much memory for it before a byte of it was read.
    WriteColormapPng(dir.path() + "/small.png", 3, 1, {0, 1, 0}, {0, 0, 0, 9, 9, 9});
    {
        std::string png = Slurp(dir.path() + "/small.png");
        png.insert(8 + 25, std::string("\x73\x73\x73\x73sPLTabc", 11));
        std::ofstream(dir.path() + "/bigchunk.png", std::ios::binary) << png;
    }
    const struct {
        std::string args, line;
    } cases[] = {
        {"encode dir.png OUT.PZX", "pzx: dir.png: Is a directory\n"},
        {"encode fifo.png OUT.PZX", "pzx: fifo.png: not a regular file\n"},
        {"encode huge.png OUT.PZX", "pzx: huge.png: not a PNG file\n"},
        {"encode missing.png OUT.PZX", "pzx: missing.png: No such file or directory\n"},
        {"encode bigchunk.png OUT.PZX", "pzx: bigchunk.png: unreadable PNG: the file ends early\n"},
        {"decode DIR.PZX out.png", "pzx: DIR.PZX: Is a directory\n"},
        {"info FIFO.PZX", "pzx: FIFO.PZX: not a regular file\n"},
    };
    for (const auto& c : cases) {
        const ToolRun r = Pzx(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err, c.line) << c.args;
    }
    const ToolRun info = Pzx("info HUGE.PZX");
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out,
              "width 1\nheight 1\nbody 1 bytes\npalette at 1073741056\n"
              "decodes cleanly yes\n");
    ASSERT_EQ(Pzx("decode HUGE.PZX huge-out.png").status, 0);
    const Bytes rgb = ColoursOf(dir.path() + "/huge-out.png");
    EXPECT_EQ(rgb, Of({0x40, 0x40, 0x40}));
    // Read whole, either GiB file took a GiB of memory in the run that read it; so did the
    // claim of the chunk.
    rusage tools{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &tools), 0);
    EXPECT_LT(tools.ru_maxrss, 256 * 1024) << "KiB at most, in the largest run of the tool";
}

TEST(PzxTool, UsageErrorsHaveStatus2) {
    WorkDir dir;
    for (const char* args : {"", "encode", "encode a.png", "decode a b c", "info", "paint x y"}) {
        const ToolRun r = Pzx(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage"), std::string::npos) << args;
    }
    EXPECT_EQ(Pzx("--help").status, 0);
}

}  // namespace
}  // namespace kh::test
