#pragma once
// What a recording's checks compare: everything the player saw at a key read.
#include <cstdint>

#include "console/Frontend.h"

namespace kh {

// FNV-1a over the text mode, the cursor and the cells of the rows on screen.
std::uint64_t ScreenHash(const ScreenView& view);

}  // namespace kh
