// The code page table and the compile-time conversion of source texts.
#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"

namespace kh {
namespace {

TEST(Cp437, EveryCodeRoundTripsThroughUnicode) {
    // Passes only if codes 1 to 255 all stand for different characters, since FromUnicode can give
    // back just one code for a character that two of them shared.
    for (int code = 1; code < 256; ++code)
        EXPECT_EQ(cp437::FromUnicode(cp437::kToUnicode[static_cast<std::size_t>(code)]), code)
            << code;
}

TEST(Cp437, KnownCodes) {
    const std::pair<int, char32_t> cases[] = {
        {132, U'ä'}, {148, U'ö'}, {134, U'å'}, {142, U'Ä'}, {153, U'Ö'}, {143, U'Å'},
        {176, U'░'}, {177, U'▒'}, {178, U'▓'}, {179, U'│'}, {192, U'└'}, {195, U'├'},
        {196, U'─'}, {219, U'█'}, {220, U'▄'}, {1, U'☺'},   {127, U'⌂'}, {255, U'\u00A0'}};
    for (const auto& [code, unicode] : cases) EXPECT_EQ(cp437::kToUnicode[code], unicode) << code;
}

TEST(Cp437, LiteralsBecomeBytesAtCompileTime) {
    // Being constexpr, the pointer makes the compiler do the conversion, so one that needed run
    // time would not build.
    constexpr const char* title = "Crysalis - Käännekohta"_cp;
    EXPECT_EQ(std::string(title), "Crysalis - K\x84\x84nnekohta");
    EXPECT_EQ(std::string("├─>"_cp), "\xC3\xC4>");
    // The euro sign has no code in this page and becomes '?', while ö becomes the single byte 148,
    // hex 94.
    EXPECT_EQ(cp437::FromUtf8("Väinö€"), "V\x84in\x94?");
    EXPECT_EQ(cp437::ToUtf8(219), "█");
}

}  // namespace
}  // namespace kh
