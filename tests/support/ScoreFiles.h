#pragma once
// Score files and the score box as the rules lay them out, for tests that write a list or read
// the screen that shows it.
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/ScreenCells.h"

namespace kh::test {

// One record of SCORES.DAT: the CP437 name in 20 bytes, zeros after it, then the money in
// four bytes, low byte first.
inline std::string ScoreRecord(std::string_view cp437Name, std::int32_t money) {
    std::string r(cp437Name);
    r.resize(20, '\0');
    const auto u = static_cast<std::uint32_t>(money);
    for (int b = 0; b < 4; ++b) r += static_cast<char>((u >> (8 * b)) & 0xFF);
    return r;
}

// What a run that found no list saves: ten default names with 0 money.
inline std::string DefaultScoreFile() {
    std::string t;
    for (int k = 0; k < 10; ++k) t += ScoreRecord(Cp(" - Ei Yksikään -"), 0);
    return t;
}

// An entry's row of the score box (34 cells): number, name from box column 8, money from box
// column 27 (1-based), over whatever the name left there.
inline std::string BoxLine(int number, const std::string& cp437Name, const std::string& money) {
    std::string s = (number < 10 ? "   " : "  ") + std::to_string(number) + ".  " + cp437Name + " ";
    s.resize(26, ' ');
    s.replace(26, money.size(), money);
    s.resize(34, ' ');
    return s;
}

}  // namespace kh::test
