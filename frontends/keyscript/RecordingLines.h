#pragma once
// The lines a recording is written in, each one that ParseKeyScript reads back as it was.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ScoreFileImage.h"
#include "console/Frontend.h"

namespace kh {

// What a recording starts with: what it is, then the seed, the language and the score table
// the game starts from.
std::string RecordingHeader(std::uint32_t seed, std::string_view lang,
                            const ScoreFileImage& scores);

// The lines of one key read: the program's time since the previous read (in as many wait
// items as it takes), the key tests that missed it, and the key.
std::vector<std::string> KeyLines(std::uint64_t waitMs, std::uint32_t polls, std::uint8_t code);

// How a recording writes a key code: a name, a letter, or the number.
std::string RecordedKeyName(std::uint8_t code);

// The line of a check: screen hash and generator state.
std::string CheckLine(const ScreenView& view, std::uint32_t randomState);

}  // namespace kh
