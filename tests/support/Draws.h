#pragma once
// The generator's rule written out again, so that a test can choose a state for the draws it
// wants: state = state * 22695477 + 1, r = bits 16..30, random(n) = r * n / 32768.
#include <cstdint>
#include <vector>

namespace kh::test {

struct Draws {
    std::uint32_t state;
    int Next(int n) {
        state = state * 22695477u + 1u;
        return static_cast<int>(((state >> 16) & 0x7fffu) * static_cast<std::uint32_t>(n) / 32768u);
    }
    std::uint32_t After(int calls) const {
        Draws d{state};
        for (int k = 0; k < calls; ++k) d.Next(1);
        return d.state;
    }
};

// random(n) is to fall in lo..hi.
struct Want {
    int n;
    int lo;
    int hi;
};
// The first generator state from which the draws come out as wanted, in this order.
std::uint32_t StateWhere(const std::vector<Want>& wants);

}  // namespace kh::test
