#include "frontends/terminal/TerminalFrontend.h"

#include <cstdio>

namespace kh {

int RunInTerminal(const std::function<int()>&) {
    std::fputs("kasettihuma: the terminal front-end is not built yet; use --headless\n", stderr);
    return 2;
}

}  // namespace kh
