#include "common/random.h"

#include <ctime>

namespace kh {

Generator generator;

int NextRandom() {
    generator.state = generator.state * 22695477u + 1u;
    return static_cast<int>((generator.state >> 16) & 0x7fffu);
}

int random(int n) {
    // r < 2^15 and every n the game uses is below 2^16, so the product fits 32 bits.
    return static_cast<std::int32_t>(NextRandom() * n) / 32768;
}

std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(std::time(nullptr)) & 0xffffu;
}

void randomize() {
    generator.state = generator.seedFixed ? generator.fixedSeed : ClockSeed();
}

void FixSeed(std::uint32_t s) {
    generator.seedFixed = true;
    generator.fixedSeed = s;
}

void SetRandomState(std::uint32_t s) {
    generator.state = s;
}
std::uint32_t RandomState() {
    return generator.state;
}

}  // namespace kh
