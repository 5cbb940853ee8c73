#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "console/cp437.h"
#include "frontends/terminal/Glyphs.h"

namespace kh::terminal {
namespace {

TEST(Glyphs, AsciiStandInsArePrintableAndKeepAscii) {
    for (int code = 0; code < 256; ++code) {
        const char c = AsciiStandIn(static_cast<std::uint8_t>(code));
        EXPECT_GE(c, 32) << code;
        EXPECT_LE(c, 126) << code;
        if (code >= 32 && code < 127) {
            EXPECT_EQ(c, code);
        }
    }
}

TEST(Glyphs, AsciiStandInsFollowTheShape) {
    const std::pair<int, char> cases[] = {
        {132, 'a'}, {148, 'o'}, {134, 'a'}, {142, 'A'}, {153, 'O'}, {143, 'A'},  // Finnish
        {176, '.'}, {177, ':'}, {178, '%'}, {219, '#'}, {220, '_'}, {223, '"'},  // shades
        {179, '|'}, {186, '|'}, {196, '-'}, {205, '='}, {218, '+'}, {197, '+'},  // lines
        {0, ' '},   {255, ' '}, {16, '>'},  {17, '<'},  {24, '^'},  {25, 'v'},
    };
    for (const auto& [code, c] : cases)
        EXPECT_EQ(AsciiStandIn(static_cast<std::uint8_t>(code)), c) << code;
    // For the whole run of box pieces only membership of the four line characters is required, not
    // which one each gets.
    for (int code = 180; code <= 218; ++code)
        EXPECT_NE(std::string("|+-=").find(AsciiStandIn(static_cast<std::uint8_t>(code))),
                  std::string::npos)
            << "box piece " << code;
}

TEST(Glyphs, UnicodeTableIsTheCodePage) {
    const auto table = GlyphTable(GlyphSet::Unicode);
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(static_cast<char32_t>(table[static_cast<std::size_t>(code)]),
                  cp437::kToUnicode[static_cast<std::size_t>(code)]);
}

// The local table depends on the locale in force at the call, so each is built right after its
// locale is set. The old locale is put back before the comparisons begin.
TEST(Glyphs, LocalTableKeepsWhatTheCharacterSetHas) {
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    const auto ascii = GlyphTable(GlyphSet::Local);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const auto utf8 = GlyphTable(GlyphSet::Local);
    std::setlocale(LC_CTYPE, saved.c_str());
    for (int code = 0; code < 256; ++code) {
        const auto i = static_cast<std::size_t>(code);
        EXPECT_EQ(static_cast<char32_t>(utf8[i]), cp437::kToUnicode[i]) << code;
        const wchar_t expected =
            code >= 32 && code < 127
                ? static_cast<wchar_t>(code)
                : static_cast<wchar_t>(AsciiStandIn(static_cast<std::uint8_t>(code)));
        EXPECT_EQ(ascii[i], expected) << code;
    }
    EXPECT_EQ(GlyphTable(GlyphSet::Ascii)[220], L'_');
}

}  // namespace
}  // namespace kh::terminal
