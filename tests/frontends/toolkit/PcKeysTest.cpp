// The key codes every front-end gives the game.
#include <gtest/gtest.h>

#include <vector>

#include "frontends/toolkit/PcKeys.h"

namespace kh {
namespace {

// Checks two mappings to the game's key codes, one from a Unicode character and one from a
// function key's number with its modifier, against tables of expected sequences. The helper turns
// the counted array into a vector, so that one comparison covers both length and values. An empty
// sequence in a table stands for a key that gives the game nothing.
std::vector<int> Codes(const KeyCodes& k) {
    std::vector<int> out;
    for (int i = 0; i < k.count; ++i) out.push_back(k.code[i]);
    return out;
}

// CR and LF both become 13, and 127 becomes 8 just as 8 does, so either form of Enter or Backspace
// reaches the game as one code.
TEST(PcKeysTest, CharactersBecomeTheirCodePageCodes) {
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

// The second code follows the key number only from F1 to F10: plain F10 is 59 + 9 = 68, but F11
// jumps to 133. The numbers 0 and 13 lie just outside the range and give no codes.
TEST(PcKeysTest, FunctionKeysPlainWithShiftAndWithCtrl) {
    struct Case {
        int number;
        KeyModifier modifier;
        std::vector<int> codes;
    } cases[] = {
        {1, KeyModifier::None, {0, 59}},    {10, KeyModifier::None, {0, 68}},
        {11, KeyModifier::None, {0, 133}},  {12, KeyModifier::None, {0, 134}},
        {1, KeyModifier::Shift, {0, 84}},   {10, KeyModifier::Shift, {0, 93}},
        {12, KeyModifier::Shift, {0, 136}}, {1, KeyModifier::Ctrl, {0, 94}},
        {10, KeyModifier::Ctrl, {0, 103}},  {12, KeyModifier::Ctrl, {0, 138}},
        {0, KeyModifier::None, {}},         {13, KeyModifier::None, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Codes(FunctionKeyCodes(c.number, c.modifier)), c.codes)
            << "F" << c.number << " modifier " << static_cast<int>(c.modifier);
}

}  // namespace
}  // namespace kh
