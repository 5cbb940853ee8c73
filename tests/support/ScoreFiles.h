#pragma once
// Score files as whole runs leave them.
#include <string>

#include "tests/support/ScreenCells.h"

namespace kh::test {

// What a run that found no list saves: ten default names with 0 money.
inline std::string DefaultScoreFile() {
    std::string t;
    for (int k = 0; k < 10; ++k) {
        std::string name = Cp(" - Ei Yksikään -");
        name.resize(20, '\0');
        t += name + std::string(4, '\0');
    }
    return t;
}

}  // namespace kh::test
