/*
 * Converts run-time text from UTF-8 to CP437 and single CP437 codes back, both through the
 * header's one table.
 */
#include "console/cp437.h"

namespace kh::cp437 {

std::string FromUtf8(std::string_view utf8, char fallback) {
    std::string out;
    // DecodeUtf8 moves i on, so the loop has no step of its own.
    for (std::size_t i = 0; i < utf8.size();) {
        const int code = FromUnicode(DecodeUtf8(utf8, i));
        out.push_back(code < 0 ? fallback : static_cast<char>(code));
    }
    return out;
}

std::string ToUtf8(std::uint8_t code) {
    const char32_t c = kToUnicode[code];
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // Code 0x84, U+00E4, takes this branch and gives 0xC3 0xA4.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

}  // namespace kh::cp437
