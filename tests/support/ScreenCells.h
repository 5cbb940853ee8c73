#pragma once
// Reading a finished run's screen by cells: CP437 bytes of a stretch of a row, and UTF-8
// expectations turned into the same bytes.
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "tests/support/RunProgram.h"

namespace kh::test {

// Columns from..to-1 of row `row`, both 0-based, as CP437 bytes.
inline std::string Cells(const RunResult& r, int row, int from = 0, int to = 80) {
    std::string s;
    for (int c = from; c < to; ++c) s += static_cast<char>(r.Char(c, row));
    return s;
}

inline std::string Cp(std::string_view utf8) {
    return cp437::FromUtf8(utf8);
}

// `utf8` padded with blanks to `width` cells, as CP437 bytes.
inline std::string Padded(std::string_view utf8, int width = 80) {
    std::string s = Cp(utf8);
    s.resize(static_cast<std::size_t>(width), ' ');
    return s;
}

}  // namespace kh::test
