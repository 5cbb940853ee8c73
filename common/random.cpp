#include "common/random.h"

#include <ctime>

namespace kh {
namespace {
std::uint32_t state = 0;
bool seedFixed = false;
std::uint32_t fixedSeed = 0;
}  // namespace

int NextRandom() {
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

int random(int n) {
    // r < 2^15 and every n the game uses is below 2^16, so the product fits 32 bits.
    return static_cast<std::int32_t>(NextRandom() * n) / 32768;
}

void randomize() {
    state = seedFixed ? fixedSeed : static_cast<std::uint32_t>(std::time(nullptr)) & 0xffffu;
}

void FixSeed(std::uint32_t s) {
    seedFixed = true;
    fixedSeed = s;
}

void SetRandomState(std::uint32_t s) {
    state = s;
}
std::uint32_t RandomState() {
    return state;
}

}  // namespace kh
