/*
 * Checks both ways a key arrives from curses: as a character, which CodesForCharacter turns into
 * its CP437 code, or as a key number, which CodesForKey turns into a single code or a 0 and a scan
 * code. An empty list means that the key gives the program nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontends/terminal/KeyCodes.h"

// The curses header reads this, so it has to be defined first.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace kh::terminal {
namespace {

// Takes only the first `count` codes, so a key without any compares equal to {}.
std::vector<int> Codes(const KeyCodes& k) {
    std::vector<int> out;
    for (int i = 0; i < k.count; ++i) out.push_back(k.code[i]);
    return out;
}

// Return and newline both give 13, and 127 gives 8 just as backspace does. The euro sign and the
// Chinese character have no place in CP437 and give no code.
TEST(KeyCodes, CharactersBecomeTheirCodePageCodes) {
    struct Case {
        char32_t c;
        std::vector<int> codes;
    } cases[] = {
        {U'a', {97}},       {U'Z', {90}},       {U'5', {53}},       {U' ', {32}},
        {U'\u00E4', {132}}, {U'\u00F6', {148}}, {U'\u00E5', {134}},  // ä ö å
        {U'\u00C4', {142}}, {U'\u00D6', {153}}, {U'\u00C5', {143}},  // Ä Ö Å
        {U'\u00E9', {130}}, {U'\u00BD', {171}}, {U'\u2591', {176}},  // é ½ ░
        {U'\r', {13}},      {U'\n', {13}},      {8, {8}},           {127, {8}},
        {27, {27}},         {9, {9}},           {U'\u20AC', {}},    {U'\u4E2D', {}},  // € 中
    };
    for (const Case& c : cases)
        EXPECT_EQ(Codes(CodesForCharacter(c.c)), c.codes) << static_cast<unsigned>(c.c);
}

TEST(KeyCodes, KeysWithoutACharacterGiveZeroAndTheScanCode) {
    struct Case {
        int key;
        std::vector<int> codes;
    } cases[] = {
        {KEY_UP, {0, 72}},    {KEY_DOWN, {0, 80}},   {KEY_LEFT, {0, 75}},   {KEY_RIGHT, {0, 77}},
        {KEY_HOME, {0, 71}},  {KEY_END, {0, 79}},    {KEY_PPAGE, {0, 73}},  {KEY_NPAGE, {0, 81}},
        {KEY_IC, {0, 82}},    {KEY_DC, {0, 83}},     {KEY_F(1), {0, 59}},   {KEY_F(5), {0, 63}},
        {KEY_F(10), {0, 68}}, {KEY_F(11), {0, 133}}, {KEY_F(12), {0, 134}}, {KEY_BACKSPACE, {8}},
        {KEY_ENTER, {13}},    {KEY_RESIZE, {}},      {KEY_MOUSE, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Codes(CodesForKey(c.key)), c.codes) << c.key;
}

}  // namespace
}  // namespace kh::terminal
