#pragma once
#include <array>

namespace kh {

// The name entry of a newcomer to the score list: at most 19 characters, zero-terminated.
std::array<char, 20> AskName();

}  // namespace kh
