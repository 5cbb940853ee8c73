/*
 * Translates typed characters and curses key codes by separate routes that both end in One, a
 * single code, or Scan, a 0 followed by the scan code. Input that matches nothing comes back with
 * count 0.
 */
#include "frontends/terminal/KeyCodes.h"

// Has to stand before curses.h, which checks it when choosing its wide-character declarations.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "console/cp437.h"

namespace kh::terminal {
namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kBackspace = 8;

KeyCodes One(std::uint8_t code) {
    return {{code, 0}, 1};
}

KeyCodes Scan(std::uint8_t scanCode) {
    return {{0, scanCode}, 2};
}

struct ScanKey {
    int key;
    std::uint8_t scan;
};

constexpr ScanKey kScanKeys[] = {
    {KEY_UP, 72},   {KEY_DOWN, 80}, {KEY_LEFT, 75},  {KEY_RIGHT, 77},
    {KEY_HOME, 71}, {KEY_END, 79},  {KEY_PPAGE, 73}, {KEY_NPAGE, 81},
    {KEY_IC, 82},   {KEY_DC, 83},   {KEY_A1, 71},    {KEY_A3, 73},
    {KEY_B2, 76},   {KEY_C1, 79},   {KEY_C3, 81},    {KEY_BTAB, 15},
};

// F1..F12, then with Shift (terminals report them as F13..F24) and with Ctrl (F25..F36).
constexpr std::uint8_t kFunctionScans[36] = {
    59, 60, 61, 62, 63, 64, 65,  66,  67,  68,  133, 134,  //
    84, 85, 86, 87, 88, 89, 90,  91,  92,  93,  135, 136,  //
    94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 137, 138,
};

}  // namespace

KeyCodes CodesForCharacter(char32_t c) {
    // Backspace arrives as DEL from most terminals, Enter as a line feed from some.
    if (c == 127 || c == 8) return One(kBackspace);
    if (c == '\n' || c == '\r') return One(kEnter);
    // Backspace and Enter are settled above, before this lookup. A negative result means code page
    // 437 lacks the character, and the key is dropped.
    const int code = cp437::FromUnicode(c);
    if (code < 0) return {};
    return One(static_cast<std::uint8_t>(code));
}

KeyCodes CodesForKey(int cursesKey) {
    if (cursesKey == KEY_BACKSPACE) return One(kBackspace);
    if (cursesKey == KEY_ENTER) return One(kEnter);
    // KEY_F values run in sequence, so the distance from KEY_F(1) is the index: KEY_F(13) gives
    // 12, scan code 84.
    if (cursesKey >= KEY_F(1) && cursesKey <= KEY_F(36))
        return Scan(kFunctionScans[cursesKey - KEY_F(1)]);
    for (const ScanKey& k : kScanKeys)
        if (k.key == cursesKey) return Scan(k.scan);
    return {};
}

}  // namespace kh::terminal
