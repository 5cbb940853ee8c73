#pragma once
// The data files the build made, read for the tests.
#include <string>
#include <string_view>

#include "picture/PzxCodec.h"

namespace kh::test {

std::string DataFile(std::string_view name);      // the bytes of build/data/NAME
std::string TextSource(std::string_view name);    // the bytes of texts/NAME
pzx::Decoded DataPicture(std::string_view name);  // build/data/NAME decoded

}  // namespace kh::test
