/*
 * Works out in advance, for each character code and attribute, a key shared by cells that look
 * alike and the look that key needs from the terminal. A key holds a glyph's code in its high byte
 * and the attribute bits that matter in its low byte, so the glyph's bytes are found from the key
 * alone. When drawing, Met compares a need with the state the caller tracks, and Change appends
 * the codes that close the gap and updates that state. The tracked state has to match the real
 * terminal, or needed codes are left out.
 */
#include "frontends/terminal/CellLooks.h"

#include <climits>
#include <cwchar>

namespace kh::terminal {
namespace {

constexpr wchar_t kFullBlock = 0x2588;

// Writes at most three bytes, so c must not exceed 0xFFFF. 0x2588 becomes E2 96 88.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Without colours, reverse stands in for any background other than 0.
Look AttributeLook(const ColorScheme& scheme, int attribute) {
    const int foreground = attribute & 15;
    const int background = (attribute >> 4) & 7;
    Look look;
    look.foreground = scheme.Foreground(foreground);
    look.background = scheme.Background(background);
    look.bold = scheme.BoldFor(foreground) ? 1 : 0;
    look.reverse = scheme.depth() == ColorDepth::None && background != 0 ? 1 : 0;
    return look;
}

}  // namespace

std::array<std::string, 256> GlyphBytes(const std::array<wchar_t, 256>& glyphs) {
    std::array<std::string, 256> bytes;
    for (std::size_t code = 0; code < 256; ++code) {
        const wchar_t c = glyphs[code];
        char local[MB_LEN_MAX];
        std::mbstate_t state{};
        // ASCII skips the conversion and goes out as its single byte below. A glyph the locale
        // cannot encode also falls through to UTF-8.
        const std::size_t n =
            c < 0x80 ? static_cast<std::size_t>(-1) : std::wcrtomb(local, c, &state);
        if (n != static_cast<std::size_t>(-1))
            bytes[code].assign(local, n);
        else
            AppendUtf8(bytes[code], static_cast<char32_t>(c));
    }
    return bytes;
}

// Both tables have 65536 entries: keys_ is indexed by code and attribute, needs_ by the resulting
// key. Entries of needs_ that no key reaches stay kUnknown.
CellLooks::CellLooks(const ColorScheme& scheme, const std::array<wchar_t, 256>& glyphs)
    : keys_(65536), needs_(65536), glyphs_(GlyphBytes(glyphs)) {
    const bool colour = scheme.depth() != ColorDepth::None;
    // Working out a colour searches the 256-colour table: once for each attribute.
    std::array<Look, 128> byAttribute;
    std::array<int, 16> foregrounds{};
    for (int a = 0; a < 128; ++a)
        byAttribute[static_cast<std::size_t>(a)] = AttributeLook(scheme, a);
    for (int f = 0; f < 16; ++f) foregrounds[static_cast<std::size_t>(f)] = scheme.Foreground(f);
    // The first code drawn as a space is also the one real spaces get as their shared code, so a
    // solid block in colour 1 and a space on background 1 end up with the same key.
    int spaceCode = ' ';
    for (int code = 0; code < 256; ++code)
        if (glyphs[static_cast<std::size_t>(code)] == L' ') {
            spaceCode = code;
            break;
        }
    for (int code = 0; code < 256; ++code) {
        const wchar_t glyph = glyphs[static_cast<std::size_t>(code)];
        // The lowest code with the same glyph stands for all its duplicates.
        int same = code;
        for (int earlier = 0; earlier < code; ++earlier)
            if (glyphs[static_cast<std::size_t>(earlier)] == glyph) {
                same = earlier;
                break;
            }
        const bool space = glyph == L' ';
        const bool block = glyph == kFullBlock && colour;
        for (int attribute = 0; attribute < 256; ++attribute) {
            int kept = attribute & 0x7F;  // the blink bit shows nothing
            // A space shows only its background: attributes 0x1E and 0x17 both keep 0x10.
            if (space) kept &= 0x70;
            if (block) kept &= 0x0F;
            const int fg = kept & 15;
            if (block && (fg < 8 || scheme.BrightBackgrounds())) {
                // A solid cell is a space on its colour: one byte, and only a background to set.
                // The key's top bit, which no space has (blink is dropped), marks the bright ones.
                const CellKey key = static_cast<CellKey>(spaceCode << 8 | fg << 4);
                keys_[static_cast<std::size_t>(code << 8 | attribute)] = key;
                // The mask keeps the index below 128. Only reverse survives from this entry, as
                // the other three fields are replaced next.
                Look need = byAttribute[static_cast<std::size_t>(fg & 7) << 4];
                need.foreground = need.bold = kFree;
                need.background = foregrounds[static_cast<std::size_t>(fg)];
                needs_[key] = need;
                continue;
            }
            const CellKey key = static_cast<CellKey>(same << 8 | kept);
            keys_[static_cast<std::size_t>(code << 8 | attribute)] = key;
            Look need = byAttribute[static_cast<std::size_t>(kept)];
            if (space) need.foreground = need.bold = kFree;
            // Here kept is the foreground alone, so it is below 16. The block stays a glyph, with
            // its own colour behind it.
            if (block) need.background = foregrounds[static_cast<std::size_t>(kept)];
            // With no colours to set, only bold and reverse can still be needed.
            if (!colour) need.foreground = need.background = kFree;
            needs_[key] = need;
        }
    }
}

// A free field accepts whatever the terminal has, kUnknown included; the others must match
// exactly.
bool CellLooks::Met(const Look& now, const Look& need) {
    const auto ok = [](int have, int want) { return want == kFree || have == want; };
    return ok(now.foreground, need.foreground) && ok(now.background, need.background) &&
           ok(now.bold, need.bold) && ok(now.reverse, need.reverse);
}

// The reset must come first, because it also wipes the colours. Going from bold to plain in the
// same colours, it sets `now` to kDefault, so the comparisons below find both colours different
// and send them again. An unknown bold or reverse that has to be off forces the reset too.
void CellLooks::Change(const TerminalCodes& codes, Look& now, const Look& need, std::string& out) {
    // Bold and reverse come off only with everything else.
    if ((need.bold == 0 && now.bold != 0) || (need.reverse == 0 && now.reverse != 0)) {
        out += codes.reset;
        now = {kDefault, kDefault, 0, 0};
    }
    if (need.bold == 1 && now.bold != 1) {
        out += codes.bold;
        now.bold = 1;
    }
    if (need.reverse == 1 && now.reverse != 1) {
        out += codes.reverse;
        now.reverse = 1;
    }
    const bool foreground = need.foreground != kFree && now.foreground != need.foreground;
    const bool background = need.background != kFree && now.background != need.background;
    if (foreground && background) {
        out += codes.Colours(need.foreground, need.background);
    } else if (foreground) {
        out += codes.Foreground(need.foreground);
    } else if (background) {
        out += codes.Background(need.background);
    }
    // A free colour sends nothing, so `now` keeps what the terminal still has.
    if (foreground) now.foreground = need.foreground;
    if (background) now.background = need.background;
}

}  // namespace kh::terminal
