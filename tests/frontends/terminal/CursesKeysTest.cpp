/*
 * Checks the translation of curses key numbers into the codes a DOS program reads: a zero and a
 * scan code for keys without a character, a single code for Backspace and Enter, and nothing for
 * events such as a resize.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontends/terminal/CursesKeys.h"

// Has to come before the include, since the header reads it to decide whether to declare the
// wide-character functions.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace kh::terminal {
namespace {

// Copies only the first `count` codes, so unused slots cannot affect the comparison.
std::vector<int> Codes(const KeyCodes& k) {
    std::vector<int> out;
    for (int i = 0; i < k.count; ++i) out.push_back(k.code[i]);
    return out;
}

TEST(KeyCodes, KeysWithoutACharacterGiveZeroAndTheScanCode) {
    struct Case {
        int key;
        std::vector<int> codes;
    } cases[] = {
        {KEY_UP, {0, 72}},     {KEY_DOWN, {0, 80}},   {KEY_LEFT, {0, 75}},   {KEY_RIGHT, {0, 77}},
        {KEY_HOME, {0, 71}},   {KEY_END, {0, 79}},    {KEY_PPAGE, {0, 73}},  {KEY_NPAGE, {0, 81}},
        {KEY_IC, {0, 82}},     {KEY_DC, {0, 83}},     {KEY_F(1), {0, 59}},   {KEY_F(5), {0, 63}},
        {KEY_F(10), {0, 68}},  {KEY_F(11), {0, 133}}, {KEY_F(12), {0, 134}}, {KEY_BACKSPACE, {8}},
        {KEY_ENTER, {13}},     {KEY_RESIZE, {}},      {KEY_MOUSE, {}},       {KEY_BTAB, {0, 15}},
        {KEY_B2, {0, 76}},     {KEY_F(13), {0, 84}},  {KEY_F(24), {0, 136}}, {KEY_F(25), {0, 94}},
        {KEY_F(36), {0, 138}}, {KEY_F(37), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Codes(CodesForKey(c.key)), c.codes) << c.key;
}

}  // namespace
}  // namespace kh::terminal
