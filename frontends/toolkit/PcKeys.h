#pragma once
// Keys as the game reads them, the same from every front-end: a character as its code page 437
// code, Enter 13, Backspace 8, Tab 9, Esc 27, and a key without a character as two codes, 0
// and the PC keyboard's scan code.
#include <cstdint>

namespace kh {

inline constexpr std::uint8_t kEnterCode = 13;
inline constexpr std::uint8_t kBackspaceCode = 8;
inline constexpr std::uint8_t kTabCode = 9;
inline constexpr std::uint8_t kEscapeCode = 27;

// The keys without a character, as their scan codes.
enum class PcKey : std::uint8_t {
    BackTab = 15,  // Shift+Tab
    Home = 71,
    Up = 72,
    PageUp = 73,
    Left = 75,
    Centre = 76,  // keypad 5 without Num Lock
    Right = 77,
    End = 79,
    Down = 80,
    PageDown = 81,
    Insert = 82,
    Delete = 83,
};

enum class KeyModifier { None, Shift, Ctrl };

struct KeyCodes {
    std::uint8_t code[2] = {0, 0};
    int count = 0;  // 0: a key the game never sees
    bool operator==(const KeyCodes&) const = default;
};

constexpr KeyCodes OneCode(std::uint8_t code) {
    return {{code, 0}, 1};
}

constexpr KeyCodes ScanCodes(std::uint8_t scan) {
    return {{0, scan}, 2};
}

constexpr KeyCodes CodesFor(PcKey key) {
    return ScanCodes(static_cast<std::uint8_t>(key));
}

// F1..F12 (`number` 1..12), plain, with Shift or with Ctrl; nothing for another number.
KeyCodes FunctionKeyCodes(int number, KeyModifier modifier);

// A typed character: Backspace arrives as DEL or BS and Enter as CR or LF from one device or
// another; anything else is its code page 437 code, or nothing when the code page lacks it.
KeyCodes CodesForCharacter(char32_t c);

}  // namespace kh
