/*
 * Asks Linux through /proc for the running executable's path, and gives an empty string when that
 * fails.
 */
#include <unistd.h>

#include <string>
#include <vector>

#include "app/WindowProgram.h"

namespace kh {

std::string OwnFile() {
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : std::string();
}

}  // namespace kh
