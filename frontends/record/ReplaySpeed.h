#pragma once
// The speeds of a paced replay: what + and - reach, and so what a replay may start at (0 too,
// for as fast as it can draw).

namespace kh {

inline constexpr double kSlowestSpeed = 1.0 / 16;
inline constexpr double kFastestSpeed = 64;

}  // namespace kh
