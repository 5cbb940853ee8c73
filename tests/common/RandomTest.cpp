// The generator's sequence, against values worked out by hand from its definition.
#include <gtest/gtest.h>

#include <utility>

#include "common/random.h"
#include "game/ResetProgram.h"

namespace kh {
namespace {

class Random : public ::testing::Test {
  protected:
    void SetUp() override { ResetProgram(); }
};

TEST_F(Random, SequenceFromKnownStates) {
    struct Case {
        std::uint32_t seed;
        int outputs[5];
        int random256[5];
    };
    const Case cases[] = {
        {0, {0, 346, 130, 10982, 1090}, {0, 2, 1, 85, 8}},
        {12345, {15301, 24996, 10921, 23577, 19316}, {119, 195, 85, 184, 150}},
        {4294967295u, {32421, 561, 22046, 20874, 23292}, {253, 4, 172, 163, 181}},
    };
    for (const Case& c : cases) {
        SetRandomState(c.seed);
        for (int v : c.outputs) EXPECT_EQ(NextRandom(), v);
        SetRandomState(c.seed);
        for (int v : c.random256) EXPECT_EQ(random(256), v);
    }
}

TEST_F(Random, FixedSeedOverridesTheClock) {
    FixSeed(77);
    SetRandomState(5);
    randomize();
    EXPECT_EQ(RandomState(), 77u);
}

// In 16 bits -32768 has no positive counterpart: its absolute value wraps back to itself, as
// the old program's abs gave it.
TEST_F(Random, AbsOfSixteenBits) {
    const std::pair<std::int16_t, std::int16_t> cases[] = {
        {-69, 69}, {9, 9}, {0, 0}, {-32767, 32767}, {32767, 32767}, {-32768, -32768}};
    for (const auto& [x, want] : cases) EXPECT_EQ(abs(x), want) << x;
}

}  // namespace
}  // namespace kh
