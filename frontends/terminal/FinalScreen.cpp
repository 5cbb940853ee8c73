/*
 * Walks the cells row by row and writes each run of one attribute as a reset, its styles and its
 * characters. Blank rows at the bottom are cut off before anything is written, while blank rows
 * between others stay. A screen that is blank throughout gives an empty string.
 */
#include "frontends/terminal/FinalScreen.h"

#include <climits>
#include <cwchar>

#include "console/ScreenLayout.h"

namespace kh::terminal {
namespace {

// Spaces, 0 and 255 count as blank in any foreground, but a background bit keeps the row: a space
// with attribute 0x07 is blank, one with 0x17 is not.
bool BlankRow(const std::uint8_t* row) {
    for (int c = 0; c < kScreenColumns; ++c) {
        const std::uint8_t ch = row[kCellBytes * c];
        const std::uint8_t attribute = row[kCellBytes * c + 1];
        if ((ch != ' ' && ch != 0 && ch != 255) || (attribute & 0x70) != 0) return false;
    }
    return true;
}

void AppendGlyph(std::string& out, wchar_t c) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(bytes, c, &state);
    if (n == static_cast<std::size_t>(-1)) {
        out.push_back('?');
    } else {
        out.append(bytes, n);
    }
}

}  // namespace

std::string FinalScreenText(const std::uint8_t* cells, int rows, int columns,
                            const ColorScheme& scheme, const std::array<wchar_t, 256>& glyphs,
                            const StyleStrings& style) {
    int last = rows - 1;
    while (last >= 0 && BlankRow(cells + last * kRowBytes)) --last;
    if (columns > kScreenColumns) columns = kScreenColumns;

    std::string out;
    for (int r = 0; r <= last; ++r) {
        const std::uint8_t* row = cells + r * kRowBytes;
        // No attribute equals -1, so the first cell of a row sets its style again after the reset
        // that ended the row before.
        int shown = -1;
        for (int c = 0; c < columns; ++c) {
            // Bit 7 is dropped, which makes 0x9E the same as 0x1E: foreground 14 on background 1.
            const std::uint8_t attribute = row[kCellBytes * c + 1] & 0x7F;
            if (attribute != shown) {
                // Starting each change from the reset keeps bold from lingering.
                out += style.reset;
                const CellLook look = scheme.Look(attribute);
                if (look.bold) out += style.bold;
                if (look.reverse) out += style.reverse;
                if (scheme.depth() != ColorDepth::None) {
                    out += style.foreground(scheme.Foreground(attribute & 15));
                    out += style.background(scheme.Background(attribute >> 4));
                }
                shown = attribute;
            }
            AppendGlyph(out, glyphs[row[kCellBytes * c]]);
        }
        out += style.reset;
        out += "\r\n";
    }
    return out;
}

}  // namespace kh::terminal
