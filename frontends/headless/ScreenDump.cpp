#include "frontends/headless/ScreenDump.h"

#include <cstdio>

#include "console/ScreenLayout.h"
#include "console/cp437.h"

namespace kh::headless {

std::string ScreenText(const std::uint8_t* cells, int rows) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kScreenColumns; ++c) text += cp437::ToUtf8(cells[CellOffset(r, c)]);
        text += '\n';
    }
    return text;
}

namespace {

// With stdio rather than streams, which would bring their locale code into the program.
bool WriteFile(const std::string& path, const void* bytes, std::size_t size) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(bytes, 1, size, out) == size;
    // A full disk shows only when the buffer goes out.
    return (std::fclose(out) == 0) && written;
}

}  // namespace

bool WriteScreenText(const std::string& path, const std::uint8_t* cells, int rows) {
    const std::string text = ScreenText(cells, rows);
    return WriteFile(path, text.data(), text.size());
}

bool WriteCells(const std::string& path, const std::uint8_t* cells, int rows) {
    return WriteFile(path, cells, static_cast<std::size_t>(rows) * kRowBytes);
}

}  // namespace kh::headless
