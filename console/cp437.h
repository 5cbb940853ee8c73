#pragma once
// Code page 437: the character set of the screen, the texts and the files. Source code keeps
// its texts readable in UTF-8; they become CP437 bytes at compile time, and a character that
// CP437 lacks stops the build.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kh::cp437 {

// The Unicode character of every CP437 code. Code 0 is shown as a space.
inline constexpr std::array<char32_t, 256> kToUnicode = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

namespace detail {
struct FromUnicodeEntry {
    char32_t unicode;
    std::uint8_t code;
};
// The codes outside printable ASCII by their characters, for a binary search: text is
// converted at run time too, a character at a time.
inline constexpr auto kFromUnicode = [] {
    std::array<FromUnicodeEntry, 31 + 129> t{};
    std::size_t n = 0;
    for (int i = 1; i < 256; ++i) {
        if (i >= 0x20 && i < 0x7f) continue;
        t[n++] = {kToUnicode[static_cast<std::size_t>(i)], static_cast<std::uint8_t>(i)};
    }
    // The lowest code first among equal characters, as a search from code 1 up finds it.
    std::sort(t.begin(), t.end(), [](const FromUnicodeEntry& a, const FromUnicodeEntry& b) {
        return a.unicode != b.unicode ? a.unicode < b.unicode : a.code < b.code;
    });
    return t;
}();
}  // namespace detail

// The CP437 code of a Unicode character, or -1. ASCII (controls included) maps to itself;
// the glyphs of codes 1..31 and 127 are accepted too.
constexpr int FromUnicode(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    const auto& t = detail::kFromUnicode;
    const auto* it = std::lower_bound(
        t.begin(), t.end(), c,
        [](const detail::FromUnicodeEntry& e, char32_t u) { return e.unicode < u; });
    return it != t.end() && it->unicode == c ? it->code : -1;
}

// Decodes one UTF-8 sequence at s[i], advancing i. Returns U+FFFD on a malformed sequence.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) return b;
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return 0xFFFD;
        const auto cb = static_cast<unsigned char>(s[i]);
        if ((cb & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (cb & 0x3F);
        ++i;
    }
    return c;
}

// Reached only in constant evaluation, where calling it stops the build.
inline void NotInCodePage437() {}

// UTF-8 text as CP437 bytes; every character must exist in CP437.
constexpr std::size_t ConvertInto(std::string_view utf8, char* out) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const int code = FromUnicode(DecodeUtf8(utf8, i));
        if (code < 0) NotInCodePage437();
        out[n++] = static_cast<char>(code);
    }
    return n;
}

// Runtime conversion for text from outside (key scripts, typed UTF-8): characters CP437
// lacks become `fallback`.
std::string FromUtf8(std::string_view utf8, char fallback = '?');

// The UTF-8 form of one CP437 code, for text dumps and terminals.
std::string ToUtf8(std::uint8_t code);

template <std::size_t N>
struct Literal {
    char text[N]{};
    consteval Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

template <Literal L>
struct Converted {
    static constexpr auto bytes = [] {
        std::array<char, sizeof(L.text)> out{};
        ConvertInto(std::string_view(L.text, sizeof(L.text) - 1), out.data());
        return out;
    }();
};

}  // namespace kh::cp437

namespace kh {
// "Käännekohta"_cp: the zero-terminated CP437 bytes of a UTF-8 literal, made at compile time.
template <cp437::Literal L>
consteval const char* operator""_cp() {
    return cp437::Converted<L>::bytes.data();
}
}  // namespace kh
