#pragma once
// The game state. The phases of an episode, the status panel and the price chart read and
// write it.
#include <cstdint>

namespace kh {

inline constexpr int kEpisodes = 22;
// Added to `vuoro` when a game ends early; anything above 40 means "ended early".
inline constexpr int kEarlyEnd = 50;

// The game's program-wide values. Every one is zero when the program starts, as the old
// program's were; the bare names below are what the game's code reads and writes.
struct GameState {
    std::int32_t kasetteja = 0;  // full (recorded) cassettes
    std::int32_t kasseja = 0;    // empty cassettes
    std::int32_t jarniksia = 0;  // fans: each fills one cassette per episode
    std::int32_t vuoro = 0;      // episode index 0..21, +50 after an early end
    std::int32_t rahaa = 0;      // money in euro cents; -1 after giving up
    std::int32_t plussa = 0;     // price bonus per cassette from this episode's recording
    std::int32_t tyytyv = 0;     // fan satisfaction, 100 at the start

    // Buy (row 0) and sell (row 1, without the bonus) price of every episode.
    std::int16_t vhinnat[2][kEpisodes] = {};
    // Price curves: [0] buy, [1] sell; [x][0] phase, [x][1] step. Wraps modulo 256.
    std::uint8_t sini[2][2] = {};

    // Step of the figure beside the number entry, 0..15, kept between prompts.
    std::int16_t fraM = 0;
};
extern GameState gameState;

inline std::int32_t& kasetteja = gameState.kasetteja;
inline std::int32_t& kasseja = gameState.kasseja;
inline std::int32_t& jarniksia = gameState.jarniksia;
inline std::int32_t& vuoro = gameState.vuoro;
inline std::int32_t& rahaa = gameState.rahaa;
inline std::int32_t& plussa = gameState.plussa;
inline std::int32_t& tyytyv = gameState.tyytyv;
inline std::int16_t (&vhinnat)[2][kEpisodes] = gameState.vhinnat;
inline std::uint8_t (&sini)[2][2] = gameState.sini;

// Episode titles, CP437.
extern const char* const nimet[kEpisodes];

}  // namespace kh
