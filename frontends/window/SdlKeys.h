#pragma once
// SDL keyboard events as the key codes the game reads, the same codes the terminal gives:
// typed characters as their code page 437 codes (ä ö å Ä Ö Å included), Enter 13,
// Backspace 8, Esc 27, Tab 9, and keys without a character as 0 and the PC scan code.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kh::sdl {

struct SdlKeyResult {
    std::vector<std::uint8_t> codes;  // in the order the game reads them
    bool toggleFullScreen = false;    // Alt+Enter or F11: handled by the window, no code
};

// Pure: looks at the event only (its type, key, modifiers, text), never at SDL's state.
SdlKeyResult MapSdlKey(const SDL_Event& event);

}  // namespace kh::sdl
