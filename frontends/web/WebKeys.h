#pragma once
// Browser key events as the key codes the game reads, the same codes the window gives: the
// event's character as its code page 437 code (so any keyboard layout works), Enter 13,
// Backspace 8, Esc 27, Tab 9, and keys without a character as 0 and the PC scan code.
#include <cstdint>
#include <string_view>
#include <vector>

namespace kh::web {

// The modifier state of a key event, as bits.
enum WebModifier : unsigned {
    kWebShift = 1,
    kWebCtrl = 2,
    kWebAlt = 4,
    kWebMeta = 8,
    kWebAltGraph = 16,
};

struct WebKeyResult {
    std::vector<std::uint8_t> codes;  // in the order the game reads them
    // The page keeps the event from the browser (Backspace must not go back, Space must not
    // scroll); the browser's own keys the game does not need stay the browser's.
    bool keep = false;
};

// Pure: `key` is the event's key value (UTF-8), `modifiers` a set of WebModifier bits.
WebKeyResult MapWebKey(std::string_view key, unsigned modifiers);

}  // namespace kh::web
