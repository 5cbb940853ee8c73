#include "frontends/headless/ScreenDump.h"

#include <fstream>

#include "console/ScreenLayout.h"
#include "console/cp437.h"

namespace kh {

std::string ScreenText(const std::uint8_t* cells, int rows) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kScreenColumns; ++c) text += cp437::ToUtf8(cells[CellOffset(r, c)]);
        text += '\n';
    }
    return text;
}

bool WriteScreenText(const std::string& path, const std::uint8_t* cells, int rows) {
    std::ofstream out(path, std::ios::binary);
    out << ScreenText(cells, rows);
    out.close();  // a full disk shows only when the buffer goes out
    return static_cast<bool>(out);
}

bool WriteCells(const std::string& path, const std::uint8_t* cells, int rows) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(cells), static_cast<std::streamsize>(rows) * kRowBytes);
    out.close();
    return static_cast<bool>(out);
}

}  // namespace kh
