#pragma once
// The game's pseudo-random generator. Every price and event of a game follows from its
// seed, so the sequence must be exactly the linear congruential one the rules define.
#include <cstdint>

namespace kh {

// The generator's program-wide values, as at start-up: state 0 and no fixed seed.
struct Generator {
    std::uint32_t state = 0;
    bool seedFixed = false;
    std::uint32_t fixedSeed = 0;
};
extern Generator generator;

// One step of the generator: the next value 0..32767.
int NextRandom();

// An integer 0..n-1, as (r * n) / 32768 in 32-bit signed arithmetic.
int random(int n);

// Seeds from the low 16 bits of the calendar time in seconds, or with the state fixed by
// FixSeed (the --seed option) when there is one.
void randomize();
void FixSeed(std::uint32_t state);
// The state randomize takes from the clock now; a recording fixes it before the game starts.
std::uint32_t ClockSeed();

// Sets the generator's state as it stands, with no further step (--seed, tests).
void SetRandomState(std::uint32_t state);
std::uint32_t RandomState();

// The absolute value of a 16-bit integer.
inline std::int16_t abs(std::int16_t x) {
    return static_cast<std::int16_t>(x < 0 ? -x : x);
}

}  // namespace kh
