#include "frontends/font/ScreenPng.h"

#include <cstdio>

namespace kh {

bool WriteScreenPng(const std::string&, const std::uint8_t*, int) {
    std::fputs("kasettihuma: --png is not built yet\n", stderr);
    return false;
}

}  // namespace kh
