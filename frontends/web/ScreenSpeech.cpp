#include "frontends/web/ScreenSpeech.h"

#include <array>
#include <cstring>

#include "console/ScreenLayout.h"

namespace kh::web {
namespace {

// Control pictures, shades, box drawing and blocks (the cursor's half block among them), and
// the small square: what pictures and frames are drawn with.
bool PictureCharacter(std::uint8_t c) {
    return c < 32 || c == 127 || (c >= 176 && c <= 223) || c == 254 || c == 255;
}

bool Digit(std::uint8_t c) {
    return c >= '0' && c <= '9';
}

// Letters of the code page (ä, ö, å and the rest of 128..175, Greek and the like of 224..253)
// count as letters.
bool WordCharacter(std::uint8_t c) {
    return Digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 128 && c <= 175) ||
           (c >= 224 && c <= 253);
}

struct Piece {
    const std::uint8_t* begin;
    const std::uint8_t* end;

    bool HoldsWord() const {
        for (const std::uint8_t* c = begin; c + 1 < end; ++c)
            if (WordCharacter(c[0]) && WordCharacter(c[1])) return true;
        return false;
    }
    bool Number() const {
        for (const std::uint8_t* c = begin; c != end; ++c)
            if (!Digit(*c) && *c != '-' && *c != '.') return false;
        return true;
    }
    bool AnyWordCharacter() const {
        for (const std::uint8_t* c = begin; c != end; ++c)
            if (WordCharacter(*c)) return true;
        return false;
    }
    bool Prompt() const {
        for (const std::uint8_t* c = begin; c + 2 < end; ++c)
            if (c[0] == '=' && c[1] == '=' && c[2] == '>') return true;
        return false;
    }
};

void SayRow(const std::uint8_t* row, bool typing, std::string& out) {
    // The row's characters, a blank for every picture cell.
    std::array<std::uint8_t, kScreenColumns + 1> plain{};
    for (int x = 0; x < kScreenColumns; ++x) {
        const std::uint8_t c = row[x * kCellBytes];
        const bool onBlack = (row[x * kCellBytes + 1] & 0x70) == 0;
        plain[static_cast<std::size_t>(x)] = onBlack && !PictureCharacter(c) ? c : ' ';
    }
    plain[kScreenColumns] = ' ';
    // Pieces end where two blanks stand.
    std::array<Piece, kScreenColumns / 2 + 1> pieces{};
    std::size_t count = 0;
    bool anyWord = false;
    const std::uint8_t* const last = plain.data() + kScreenColumns;
    for (const std::uint8_t* at = plain.data(); at < last;) {
        while (at < last && *at == ' ') ++at;
        const std::uint8_t* end = at;
        while (end < last && !(end[0] == ' ' && end[1] == ' ')) ++end;
        while (end > at && end[-1] == ' ') --end;
        if (end > at) {
            pieces[count] = {at, end};
            anyWord = anyWord || pieces[count].HoldsWord();
            ++count;
        }
        at = end + 1;
    }
    bool first = true;
    for (std::size_t i = 0; i < count; ++i) {
        const Piece& p = pieces[i];
        const bool typed = (typing || p.Prompt()) && p.AnyWordCharacter();
        if (!typed && !(anyWord && (p.HoldsWord() || p.Number()))) continue;
        if (!first) out += ' ';
        out.append(reinterpret_cast<const char*>(p.begin),
                   static_cast<std::size_t>(p.end - p.begin));
        first = false;
    }
}

}  // namespace

std::string SpokenRows(const std::uint8_t* cells, int rows, int cursorRow) {
    std::string out;
    for (int y = 0; y < rows; ++y) {
        SayRow(cells + y * kRowBytes, y == cursorRow, out);
        out += '\n';
    }
    return out;
}

}  // namespace kh::web
