// pzx: converts pictures between indexed PNG and the game's PZX format.
#include <iostream>
#include <string>
#include <vector>

#include "tools/pzx/PzxCommands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return kh::pzxtool::Run(args, std::cout, std::cerr);
}
