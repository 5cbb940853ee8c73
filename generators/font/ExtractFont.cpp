// Build-time tool: finds the 8 x 8 and 8 x 16 code page 437 tables inside a VGA BIOS image
// and writes them out as C++ arrays, so the game carries its font and needs no ROM at run time.
// The tables are found by their content (the smiley at code 1 behind an empty code 0), not by
// an offset, so any build of the ROM that holds them will do.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint8_t, 8> kSmiley8{0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E};
constexpr std::array<std::uint8_t, 16> kSmiley16{0x00, 0x00, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD,
                                                 0x99, 0x81, 0x81, 0x7E, 0x00, 0x00, 0x00, 0x00};

template <std::size_t N>
std::optional<std::size_t> FindTable(const Bytes& rom, const std::array<std::uint8_t, N>& one) {
    const std::size_t table = 256 * N;
    for (auto it = rom.begin();
         (it = std::search(it, rom.end(), one.begin(), one.end())) != rom.end(); ++it) {
        const auto at = static_cast<std::size_t>(it - rom.begin());
        if (at < N || at - N + table > rom.size()) continue;
        const std::size_t start = at - N;
        const auto glyph = [&](int code) {
            return rom.begin() + static_cast<long>(start + code * N);
        };
        // Code 0 is empty and code 219 is the full block in every CP437 table.
        if (std::all_of(glyph(0), glyph(1), [](std::uint8_t b) { return b == 0; }) &&
            std::all_of(glyph(219), glyph(220), [](std::uint8_t b) { return b == 0xFF; }))
            return start;
    }
    return std::nullopt;
}

void WriteArray(std::FILE* out, const char* name, const Bytes& rom, std::size_t start,
                std::size_t height) {
    std::fprintf(out, "const std::array<std::uint8_t, %zu> %s{\n", 256 * height, name);
    for (std::size_t code = 0; code < 256; ++code) {
        std::fputs("   ", out);
        for (std::size_t i = 0; i < height; ++i)
            std::fprintf(out, " 0x%02X,", rom[start + code * height + i]);
        std::fprintf(out, "  // %zu\n", code);
    }
    std::fputs("};\n\n", out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: ExtractFont ROM OUT.cpp\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "ExtractFont: cannot read %s (install Debian's vgabios package)\n",
                     argv[1]);
        return 1;
    }
    const Bytes rom{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto at8 = FindTable(rom, kSmiley8);
    const auto at16 = FindTable(rom, kSmiley16);
    if (!at8 || !at16) {
        std::fprintf(stderr, "ExtractFont: no complete %s font table in %s\n",
                     at8 ? "8 x 16" : "8 x 8", argv[1]);
        return 1;
    }
    const std::string path = argv[2];
    const std::string temporary = path + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "ExtractFont: cannot write %s\n", temporary.c_str());
        return 1;
    }
    std::fprintf(out,
                 "// Generated at build time from %s (Debian package vgabios, LGPL-2.1).\n"
                 "// 8 x 8 table at byte %zu, 8 x 16 table at byte %zu. Do not edit.\n"
                 "#include \"frontends/raster/Font.h\"\n\nnamespace kh {\n\n",
                 argv[1], *at8, *at16);
    WriteArray(out, "kFont8x8", rom, *at8, 8);
    WriteArray(out, "kFont8x16", rom, *at16, 16);
    std::fputs("}  // namespace kh\n", out);
    const bool ok = std::fclose(out) == 0;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "ExtractFont: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
