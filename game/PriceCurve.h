#pragma once
// The sine hump both prices ride on: 0 at phase 0, `amplitude` at phase 128, never negative
// over the phases 0..255. Computed in double, as the prices are, before their truncation.
#include <cmath>
#include <cstdint>

namespace kh {

inline double CurveHump(std::uint8_t phase, float amplitude) {
    constexpr double kPi = 3.141592653589793;
    return amplitude * std::sin(phase * kPi / 256.0f);
}

}  // namespace kh
