#include "frontends/window/WindowFrontend.h"

#include <cstdio>

namespace kh {

int RunInWindow(const std::function<int()>&) {
    std::fputs("kasettihuma: the window front-end is not built yet\n", stderr);
    return 2;
}

}  // namespace kh
