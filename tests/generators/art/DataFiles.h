#pragma once
// The data files the build made, read for the tests.
#include <string>
#include <string_view>
#include <vector>

#include "picture/PzxCodec.h"

namespace kh::test {

std::string DataFile(std::string_view name);      // the bytes of build/data/NAME
std::string TextSource(std::string_view name);    // the bytes of texts/NAME
pzx::Decoded DataPicture(std::string_view name);  // build/data/NAME decoded

// The instructions and the story, Finnish first, then those of every other language of the
// build that has its own; `fiToo` false leaves the Finnish out.
std::vector<std::string> TextFileNames(bool fiToo = true);
// The code of the language a text file is in: "KHUMA.SV.DOC" is in "sv".
std::string LanguageOfTextFile(const std::string& name);

}  // namespace kh::test
