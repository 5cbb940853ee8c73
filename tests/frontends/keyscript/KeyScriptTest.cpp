// Key scripts: what is accepted, and the errors that stop a run.
#include <gtest/gtest.h>

#include "frontends/keyscript/KeyScript.h"

namespace kh {
namespace {

TEST(KeyScript, ItemsBecomeCodesWithWaits) {
    // Successive waits add up and go to the next key only: 10 + 5 gives the "2" of the typed text
    // 15 ms, and the characters after it 0. The blank before the line end is typed, the carriage
    // return is not. "key 5" means code 5, while the typed "2" is the character.
    const auto r = ParseKeyScript(
        "# comment\n\nseed 42\nkey 5\nwait 300\nkey enter\nkey esc\nkey backspace\n"
        "key tab\nkey space\nkey a\nkey ä\nwait 10\nwait 5\ntype 2ö \r\nkey 0\nkey 59\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.script.seed, 42u);
    const std::vector<std::pair<int, unsigned>> want = {
        {5, 0},   {13, 300}, {27, 0},  {8, 0},   {9, 0}, {32, 0}, {'a', 0},
        {132, 0}, {'2', 15}, {148, 0}, {' ', 0}, {0, 0}, {59, 0}};
    // Stops the test on a wrong count, since the loop indexes the parsed keys by the expected
    // ones.
    ASSERT_EQ(r.script.keys.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(r.script.keys[i].code, want[i].first) << i;
        EXPECT_EQ(r.script.keys[i].waitMs, want[i].second) << i;
    }
}

TEST(KeyScript, ErrorsNameTheLine) {
    // Blank and comment lines count towards the line number. 4294967296 is one more than a 32-bit
    // seed can hold, and a seed is refused once a key has been given.
    const std::pair<const char*, const char*> cases[] = {
        {"key 256\n", "line 1: "},
        {"key ab\n", "line 1: "},
        {"key\n", "line 1: "},
        {"\nwait soon\n", "line 2: "},
        {"key a\nseed 1\n", "line 2: "},
        {"seed -1\n", "line 1: "},
        {"seed 4294967296\n", "line 1: "},
        {"# ok\npress a\n", "line 2: "},
        {"type €\n", "line 1: "},
    };
    for (const auto& [text, prefix] : cases) {
        const auto r = ParseKeyScript(text);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(r.error.rfind(prefix, 0), 0u) << text << " -> " << r.error;
    }
}

// Bounds: a line has at most 4096 bytes, the waits before one key must fit in 32 bits, and
// a bad line is quoted in part only.
TEST(KeyScript, BoundsOfLinesWaitsAndQuotes) {
    const std::string longWait = "wait 86400000\n";
    std::string fits;
    for (int k = 0; k < 49; ++k) fits += longWait;  // 4,233,600,000 ms
    // 4,233,600,000 + 61,367,295 is exactly 4294967295, the largest wait allowed. The sum starts
    // afresh after key a, or the second run of waits would not fit.
    const auto ok = ParseKeyScript(fits + "wait 61367295\nkey a\n" + fits + "key b\n");
    ASSERT_EQ(ok.error, "");
    EXPECT_EQ(ok.script.keys.at(0).waitMs, 4294967295u);
    EXPECT_EQ(ok.script.keys.at(1).waitMs, 4233600000u);

    struct Case {
        std::string text;
        std::string error;
    };
    // Most cases sit at a bound or one step past it: "# " with 4094 more bytes makes 4096 and
    // passes, 4095 makes 4097. Quotes stop at 40 bytes; after 39 letters a two-byte "ä" would be
    // split there, so only the 39 are shown.
    const Case cases[] = {
        {fits + "wait 61367296\nkey a\n",
         "line 50: the waits before a key add up to more than 4294967295 ms"},
        {"# " + std::string(4094, 'c') + "\n", ""},
        {"# " + std::string(4095, 'c') + "\n", "line 1: longer than 4096 bytes"},
        {"type " + std::string(5000, 'x') + "\n", "line 1: longer than 4096 bytes"},
        {"key " + std::string(41, 'k') + "\n",
         "line 1: not a key: '" + std::string(40, 'k') + "...'"},
        {"key " + std::string(40, 'k') + "\n", "line 1: not a key: '" + std::string(40, 'k') + "'"},
        // Cut where a character starts, not inside it.
        {"key " + std::string(39, 'k') + "\u00e4\u00e4\n",
         "line 1: not a key: '" + std::string(39, 'k') + "...'"},
        {std::string(100, 'z') + " 1\n", "line 1: unknown item '" + std::string(40, 'z') + "...'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseKeyScript(c.text).error, c.error) << c.text.substr(0, 60);
}

}  // namespace
}  // namespace kh
