#include "frontends/terminal/Glyphs.h"

#include <climits>
#include <cstddef>
#include <cwchar>
#include <string_view>

#include "console/cp437.h"

namespace kh::terminal {
namespace {

// Stand-ins for codes 0..31, then 127..255, picked for shape or for the letter under the
// accent.
constexpr std::string_view kLow = " @@v+%^*#o0mfdd*><|!PS_|^v><L-^v";
constexpr std::string_view kHigh =
    "^"                 // 127
    "CueaaaaceeeiiiAA"  // 128..143
    "EaAooouuyOUcLYPf"  // 144..159
    "aiounNao?--%%!<>"  // 160..175
    ".:%|"
    "++++++"
    "|"
    "+++++++++"
    "-"
    "++++++++"
    "="  // 176..205: shades and lines
    "+++++++++++++"
    "#_[]\""             // 206..223: lines and blocks
    "aBGpSsutFTOd8fen"   // 224..239
    "=+><()/~o..vn2# ";  // 240..255
static_assert(kLow.size() == 32 && kHigh.size() == 129);

}  // namespace

char AsciiStandIn(std::uint8_t code) {
    if (code < 32) return kLow[code];
    if (code < 127) return static_cast<char>(code);
    // Code 128 reads index 1, 'C', and code 255 reads the last index, 128.
    return kHigh[code - 127u];
}

std::array<wchar_t, 256> GlyphTable(GlyphSet set) {
    std::array<wchar_t, 256> table{};
    for (std::size_t code = 0; code < 256; ++code) {
        const auto c = static_cast<wchar_t>(cp437::kToUnicode[code]);
        const auto ascii = static_cast<wchar_t>(AsciiStandIn(static_cast<std::uint8_t>(code)));
        switch (set) {
            case GlyphSet::Unicode:
                table[code] = c;
                break;
            case GlyphSet::Ascii:
                table[code] = ascii;
                break;
            case GlyphSet::Local: {
                // Kept only when the locale's character set has it.
                char bytes[MB_LEN_MAX];
                // A fresh state for each code keeps one failed conversion from affecting the next.
                // The answer depends on the locale in force when the table is built.
                std::mbstate_t state{};
                table[code] =
                    c < 0x80 || std::wcrtomb(bytes, c, &state) != static_cast<std::size_t>(-1)
                        ? c
                        : ascii;
                break;
            }
        }
    }
    return table;
}

}  // namespace kh::terminal
