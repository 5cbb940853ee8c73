#pragma once
// The pzx tool's commands: indexed PNG to PZX and back, and a look inside a PZX file.
#include <iosfwd>
#include <string>
#include <vector>

namespace kh::pzxtool {

inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

// Runs the command in `args` (without the program name); returns the exit status.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kh::pzxtool
