#include "tests/generators/art/DataFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace kh::test {
namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::string DataFile(std::string_view name) {
    return Slurp(std::string(KH_DATA_DIR) + "/" + std::string(name));
}

std::string TextSource(std::string_view name) {
    return Slurp(std::string(KH_TEXTS_DIR) + "/" + std::string(name));
}

pzx::Decoded DataPicture(std::string_view name) {
    const std::string bytes = DataFile(name);
    const std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
    return pzx::DecodeFile(file);
}

}  // namespace kh::test
