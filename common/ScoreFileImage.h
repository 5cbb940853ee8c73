#pragma once
// The score file's bytes as they stand on disk: ten records of a 20-byte name and a 32-bit
// little-endian sum, 240 bytes with no header. The score table reads and writes it; a
// recording carries the one its game started from.
#include <array>
#include <cstddef>
#include <cstdint>

namespace kh {

inline constexpr std::size_t kScoreFileBytes = 240;
using ScoreFileImage = std::array<std::uint8_t, kScoreFileBytes>;

}  // namespace kh
