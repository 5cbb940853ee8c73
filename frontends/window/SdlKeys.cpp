/*
 * Turns one SDL event into the bytes queued for the game, or into a full-screen request. Key-down
 * events supply the keys that carry no text, while text events supply the typed characters. A
 * letter key raises both events: its key-down falls through every table and gives nothing, so the
 * press counts once, through its text. No state is kept between calls.
 */
#include "frontends/window/SdlKeys.h"

#include <cstring>
#include <string_view>

#include "console/cp437.h"
#include "frontends/toolkit/PcKeys.h"

namespace kh::sdl {
namespace {

struct SdlPcKey {
    SDL_Keycode key;
    PcKey pc;
};

constexpr SdlPcKey kPcKeys[] = {
    {SDLK_UP, PcKey::Up},         {SDLK_DOWN, PcKey::Down},         {SDLK_LEFT, PcKey::Left},
    {SDLK_RIGHT, PcKey::Right},   {SDLK_HOME, PcKey::Home},         {SDLK_END, PcKey::End},
    {SDLK_PAGEUP, PcKey::PageUp}, {SDLK_PAGEDOWN, PcKey::PageDown}, {SDLK_INSERT, PcKey::Insert},
    {SDLK_DELETE, PcKey::Delete},
};

// The keypad without Num Lock gives no text: its keys act as the cursor block.
constexpr SdlPcKey kKeypadKeys[] = {
    {SDLK_KP_7, PcKey::Home},   {SDLK_KP_8, PcKey::Up},          {SDLK_KP_9, PcKey::PageUp},
    {SDLK_KP_4, PcKey::Left},   {SDLK_KP_5, PcKey::Centre},      {SDLK_KP_6, PcKey::Right},
    {SDLK_KP_1, PcKey::End},    {SDLK_KP_2, PcKey::Down},        {SDLK_KP_3, PcKey::PageDown},
    {SDLK_KP_0, PcKey::Insert}, {SDLK_KP_PERIOD, PcKey::Delete},
};

SdlKeyResult From(const KeyCodes& k) {
    return {std::vector<std::uint8_t>(k.code, k.code + k.count), false};
}

// Counts from 0, so F3 gives 2 and the caller adds 1; -1 means no function key, since 0 is F1.
int FunctionKeyIndex(SDL_Keycode key) {
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<int>(key - SDLK_F1);
    return -1;
}

SdlKeyResult MapKeyDown(const SDL_Keysym& sym) {
    const bool alt = (sym.mod & KMOD_ALT) != 0;
    const bool shift = (sym.mod & KMOD_SHIFT) != 0;
    const bool ctrl = (sym.mod & KMOD_CTRL) != 0;
    const SDL_Keycode key = sym.sym;
    // Tested before the switch, which would otherwise turn Alt+Enter into code 13.
    if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt) return {{}, true};
    // F11 with Shift or Ctrl goes on to the function key codes below.
    if (key == SDLK_F11 && !shift && !ctrl) return {{}, true};
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return From(OneCode(kEnterCode));
        case SDLK_BACKSPACE:
            return From(OneCode(kBackspaceCode));
        case SDLK_ESCAPE:
            return From(OneCode(kEscapeCode));
        case SDLK_TAB:
            return From(shift ? CodesFor(PcKey::BackTab) : OneCode(kTabCode));
        default:
            break;
    }
    // Ctrl wins when Shift is held as well.
    if (const int f = FunctionKeyIndex(key); f >= 0)
        return From(FunctionKeyCodes(f + 1, ctrl    ? KeyModifier::Ctrl
                                            : shift ? KeyModifier::Shift
                                                    : KeyModifier::None));
    for (const SdlPcKey& k : kPcKeys)
        if (k.key == key) return From(CodesFor(k.pc));
    // With Num Lock on these keys type digits, which arrive as text; mapping them here too would
    // give two inputs for one press.
    if ((sym.mod & KMOD_NUM) == 0)
        for (const SdlPcKey& k : kKeypadKeys)
            if (k.key == key) return From(CodesFor(k.pc));
    return {};
}

// Typed text, one code a character; characters code page 437 lacks, and controls, give none.
SdlKeyResult MapText(std::string_view text) {
    SdlKeyResult result;
    // The decoder moves `i` past each character, so the two bytes of ä give the one code 132.
    for (std::size_t i = 0; i < text.size();) {
        const int code = cp437::FromUnicode(cp437::DecodeUtf8(text, i));
        // Tested as an int, before the narrowing could turn a negative value into a valid byte.
        if (code >= 32 && code != 127) result.codes.push_back(static_cast<std::uint8_t>(code));
    }
    return result;
}

}  // namespace

SdlKeyResult MapSdlKey(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            return MapKeyDown(event.key.keysym);
        case SDL_TEXTINPUT: {
            const char* text = event.text.text;
            // The length stops at the array's size even if no terminator is found.
            return MapText(std::string_view(text, strnlen(text, sizeof event.text.text)));
        }
        default:
            return {};
    }
}

}  // namespace kh::sdl
