/*
 * Translates one curses key code by trying backspace and enter, then the function keys, then a
 * table; a code found in none of them gives an empty result.
 */
#include "frontends/terminal/CursesKeys.h"

// Must stand before the include, which otherwise leaves out the wide-character declarations.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace kh::terminal {
namespace {

struct CursesKey {
    int key;
    PcKey pc;
};

constexpr CursesKey kCursesKeys[] = {
    {KEY_UP, PcKey::Up},        {KEY_DOWN, PcKey::Down},      {KEY_LEFT, PcKey::Left},
    {KEY_RIGHT, PcKey::Right},  {KEY_HOME, PcKey::Home},      {KEY_END, PcKey::End},
    {KEY_PPAGE, PcKey::PageUp}, {KEY_NPAGE, PcKey::PageDown}, {KEY_IC, PcKey::Insert},
    {KEY_DC, PcKey::Delete},    {KEY_A1, PcKey::Home},        {KEY_A3, PcKey::PageUp},
    {KEY_B2, PcKey::Centre},    {KEY_C1, PcKey::End},         {KEY_C3, PcKey::PageDown},
    {KEY_BTAB, PcKey::BackTab},
};

}  // namespace

KeyCodes CodesForKey(int cursesKey) {
    if (cursesKey == KEY_BACKSPACE) return OneCode(kBackspaceCode);
    if (cursesKey == KEY_ENTER) return OneCode(kEnterCode);
    // Terminals report Shift+F1..F12 as F13..F24 and Ctrl+F1..F12 as F25..F36.
    if (cursesKey >= KEY_F(1) && cursesKey <= KEY_F(36)) {
        // F13 gives n = 12, hence F1 with modifier 1; F36 gives 35, hence F12 with modifier 2. The
        // cast relies on KeyModifier numbering plain, Shift and Ctrl as 0, 1, 2.
        const int n = cursesKey - KEY_F(1);
        return FunctionKeyCodes(n % 12 + 1, static_cast<KeyModifier>(n / 12));
    }
    for (const CursesKey& k : kCursesKeys)
        if (k.key == cursesKey) return CodesFor(k.pc);
    return {};
}

}  // namespace kh::terminal
