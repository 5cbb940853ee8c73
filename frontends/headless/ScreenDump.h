#pragma once
// The screen written out: as UTF-8 text (80 characters a row) or as the raw cells.
#include <cstdint>
#include <string>

namespace kh::headless {

std::string ScreenText(const std::uint8_t* cells, int rows);
bool WriteScreenText(const std::string& path, const std::uint8_t* cells, int rows);
bool WriteCells(const std::string& path, const std::uint8_t* cells, int rows);

}  // namespace kh::headless
