#pragma once
// Writes an 8-bit indexed PNG with a 256-entry palette. No time stamp or other varying
// chunk, so the same pixels always give the same bytes.
#include <array>
#include <cstdint>
#include <string>

#include "art/Canvas.h"

namespace kh::art {

// False (with a message on standard error) when the file could not be written.
bool WriteIndexedPng(const std::string& path, const Canvas& canvas,
                     const std::array<std::uint8_t, 768>& palette);

}  // namespace kh::art
