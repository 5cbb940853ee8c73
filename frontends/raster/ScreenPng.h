#pragma once
#include <cstdint>
#include <string>

namespace kh {

// The screen as the text screen showed it, drawn with a CP437 bitmap font into a PNG:
// 8 x 8 cells for 50 rows, 8 x 16 for 25. False when it could not be written.
bool WriteScreenPng(const std::string& path, const std::uint8_t* cells, int rows);

// Why no picture can be written at all: libpng, opened on the first picture so that no
// other run maps it, could not be loaded. Empty when it was.
std::string ScreenPngLibraryTrouble();

}  // namespace kh
