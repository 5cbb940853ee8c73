#include "frontends/web/ScreenSpeech.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "console/ScreenLayout.h"
#include "console/cp437.h"

namespace kh::web {
namespace {

// Control pictures, shades, box drawing and blocks (the cursor's half block among them), and
// the small square: what pictures and frames are drawn with.
bool PictureCharacter(std::uint8_t c) {
    return c < 32 || c == 127 || (c >= 176 && c <= 223) || c == 254 || c == 255;
}

// Letters of the code page (ä, ö, å and the rest of 128..175, Greek and the like of 224..253)
// count as letters.
bool WordCharacter(std::uint8_t c) {
    return std::isalnum(c) != 0 || (c >= 128 && c <= 175) || (c >= 224 && c <= 253);
}

bool Number(std::string_view piece) {
    for (const char c : piece)
        if (std::isdigit(static_cast<unsigned char>(c)) == 0 && c != '-' && c != '.') return false;
    return !piece.empty();
}

bool HoldsWord(std::string_view piece) {
    for (std::size_t i = 0; i + 1 < piece.size(); ++i)
        if (WordCharacter(static_cast<std::uint8_t>(piece[i])) &&
            WordCharacter(static_cast<std::uint8_t>(piece[i + 1])))
            return true;
    return false;
}

std::string RowText(const std::uint8_t* row, bool typing) {
    // The row's characters in code page 437, a blank for every picture cell.
    std::string plain;
    for (int x = 0; x < kScreenColumns; ++x) {
        const std::uint8_t c = row[x * kCellBytes];
        const std::uint8_t attribute = row[x * kCellBytes + 1];
        const bool onBlack = (attribute & 0x70) == 0;
        plain += onBlack && !PictureCharacter(c) ? static_cast<char>(c) : ' ';
    }
    std::vector<std::string_view> pieces;
    bool anyWord = false;
    for (std::size_t at = 0; at < plain.size();) {
        while (at < plain.size() && plain[at] == ' ') ++at;
        std::size_t end = at;
        while (end < plain.size() &&
               !(plain[end] == ' ' && (end + 1 == plain.size() || plain[end + 1] == ' ')))
            ++end;
        if (end > at) {
            pieces.emplace_back(plain.data() + at, end - at);
            anyWord = anyWord || HoldsWord(pieces.back());
        }
        at = end;
    }
    std::string said;
    if (!anyWord && !typing) return said;
    for (const std::string_view piece : pieces) {
        const bool typed = typing && std::any_of(piece.begin(), piece.end(), [](char c) {
                               return WordCharacter(static_cast<std::uint8_t>(c));
                           });
        if (!typed && (!anyWord || (!HoldsWord(piece) && !Number(piece)))) continue;
        if (!said.empty()) said += ' ';
        for (const char c : piece) said += cp437::ToUtf8(static_cast<std::uint8_t>(c));
    }
    return said;
}

}  // namespace

std::vector<std::string> SpokenRows(const std::uint8_t* cells, int rows, int cursorRow) {
    std::vector<std::string> spoken;
    spoken.reserve(static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y) spoken.push_back(RowText(cells + y * kRowBytes, y == cursorRow));
    return spoken;
}

}  // namespace kh::web
