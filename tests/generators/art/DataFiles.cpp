/*
 * Reads whole files from the directories KH_DATA_DIR and KH_TEXTS_DIR, and maps between language
 * codes and the tags in text file names. A file that cannot be opened throws, so a test stops
 * there instead of comparing against empty text.
 */
#include "tests/generators/art/DataFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "console/Language.h"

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

std::vector<std::string> TextFileNames(bool fiToo) {
    std::vector<std::string> names;
    if (fiToo) names = {"KHUMA.DOC", "TARINA.TXT"};
    // Skips the first language, whose files carry no tag; the list must therefore never be empty
    // and must keep Finnish in front.
    for (const std::string_view code : Languages().subspan(1)) {
        std::string tag(code);
        std::transform(tag.begin(), tag.end(), tag.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // The lookup is for the ".utf8" source, but the name is returned without that suffix, as
        // DataFile takes it; TextSource needs it added back.
        for (const std::string& name : {"KHUMA." + tag + ".DOC", "TARINA." + tag + ".TXT"})
            if (std::filesystem::exists(std::string(KH_TEXTS_DIR) + "/" + name + ".utf8"))
                names.push_back(name);
    }
    return names;
}

std::string LanguageOfTextFile(const std::string& name) {
    const std::size_t first = name.find('.');
    const std::size_t last = name.rfind('.');
    if (first == last) return "fi";
    // For "KHUMA.SV.DOC" the dots are at 5 and 8, so this takes 2 characters from 6: "SV".
    std::string code = name.substr(first + 1, last - first - 1);
    const std::size_t underscore = code.find('_');
    // Only the part before an underscore is lowered, so "PT_BR" becomes "pt_BR"; without one, find
    // gives npos and min picks the whole length.
    std::transform(
        code.begin(), code.begin() + static_cast<std::ptrdiff_t>(std::min(underscore, code.size())),
        code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

pzx::Decoded DataPicture(std::string_view name) {
    const std::string bytes = DataFile(name);
    const std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
    return pzx::DecodeFile(file);
}

}  // namespace kh::test
