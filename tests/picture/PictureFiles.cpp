/*
 * Gives a test a scratch directory of its own: the constructor creates it and moves the whole
 * process into it, and the destructor moves back and deletes it with its contents.
 */
#include "tests/picture/PictureFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kh::test {

WorkDir::WorkDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kh-picture-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
}

WorkDir::~WorkDir() {
    // The error_code overloads keep a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

void WorkDir::Write(std::string_view name, const Bytes& bytes) const {
    std::ofstream out(path_ + "/" + std::string(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes WorkDir::Read(std::string_view name) const {
    std::ifstream in(path_ + "/" + std::string(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kh::test
