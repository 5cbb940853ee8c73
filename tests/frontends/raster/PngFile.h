#pragma once
// Reads a PNG back as 0xRRGGBB pixels, to check what was written.
#include <cstdint>
#include <string>
#include <vector>

namespace kh::test {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // empty when the file could not be read

    std::uint32_t At(int x, int y) const {
        const int at = y * width + x;
        return pixels.at(static_cast<std::size_t>(at));
    }
};

RgbImage ReadPng(const std::string& path);

}  // namespace kh::test
