#pragma once
// The game state: program-wide, in static storage, so every value is zero at program start.
// The phases of an episode, the status panel and the price chart read and write it.
#include <cstdint>

namespace kh {

inline constexpr int kEpisodes = 22;
// Added to `vuoro` when a game ends early; anything above 40 means "ended early".
inline constexpr int kEarlyEnd = 50;

extern std::int32_t kasetteja;  // full (recorded) cassettes
extern std::int32_t kasseja;    // empty cassettes
extern std::int32_t jarniksia;  // fans: each fills one cassette per episode
extern std::int32_t vuoro;      // episode index 0..21, +50 after an early end
extern std::int32_t rahaa;      // money in euro cents; -1 after giving up
extern std::int32_t plussa;     // price bonus per cassette from this episode's recording
extern std::int32_t tyytyv;     // fan satisfaction, 100 at the start

// Buy (row 0) and sell (row 1, without the bonus) price of every episode.
extern std::int16_t vhinnat[2][kEpisodes];
// Price curves: [0] buy, [1] sell; [x][0] phase, [x][1] step. Wraps modulo 256.
extern std::uint8_t sini[2][2];

// Episode titles, CP437.
extern const char* const nimet[kEpisodes];

}  // namespace kh
