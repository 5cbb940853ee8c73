// SDL keyboard events in, the game's key codes out: no display needed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontends/window/SdlKeys.h"

namespace kh::sdl {
namespace {

SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

struct KeyCase {
    std::string name;
    SDL_Event event;
    std::vector<std::uint8_t> codes;
    bool fullScreen = false;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class SdlKeysTest : public testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeysTest, GivesTheCodesTheGameReads) {
    const KeyCase& c = GetParam();
    const SdlKeyResult r = MapSdlKey(c.event);
    EXPECT_EQ(r.codes, c.codes);
    EXPECT_EQ(r.toggleFullScreen, c.fullScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeysTest,
    testing::Values(
        // Typed text: ASCII as itself, the Finnish letters as their CP437 codes.
        KeyCase{"digit", Text("7"), {'7'}}, KeyCase{"letter", Text("y"), {'y'}},
        KeyCase{"capital", Text("Y"), {'Y'}}, KeyCase{"space", Text(" "), {' '}},
        KeyCase{"a_umlaut", Text("ä"), {132}}, KeyCase{"o_umlaut", Text("ö"), {148}},
        KeyCase{"a_ring", Text("å"), {134}}, KeyCase{"A_umlaut", Text("Ä"), {142}},
        KeyCase{"O_umlaut", Text("Ö"), {153}}, KeyCase{"A_ring", Text("Å"), {143}},
        KeyCase{"several", Text("ÄÖ1"), {142, 153, '1'}},
        // Characters the code page lacks give nothing; those it has count.
        KeyCase{"euro", Text("€"), {}}, KeyCase{"pound", Text("£"), {156}},
        KeyCase{"euro_then_digit", Text("€5"), {'5'}},
        // Keys with fixed codes.
        KeyCase{"enter", Key(SDLK_RETURN), {13}}, KeyCase{"keypad_enter", Key(SDLK_KP_ENTER), {13}},
        KeyCase{"backspace", Key(SDLK_BACKSPACE), {8}}, KeyCase{"escape", Key(SDLK_ESCAPE), {27}},
        KeyCase{"tab", Key(SDLK_TAB), {9}},
        KeyCase{"shift_tab", Key(SDLK_TAB, KMOD_LSHIFT), {0, 15}},
        // Keys without a character: 0 and the PC scan code.
        KeyCase{"up", Key(SDLK_UP), {0, 72}}, KeyCase{"down", Key(SDLK_DOWN), {0, 80}},
        KeyCase{"left", Key(SDLK_LEFT), {0, 75}}, KeyCase{"right", Key(SDLK_RIGHT), {0, 77}},
        KeyCase{"home", Key(SDLK_HOME), {0, 71}}, KeyCase{"end", Key(SDLK_END), {0, 79}},
        KeyCase{"page_up", Key(SDLK_PAGEUP), {0, 73}},
        KeyCase{"page_down", Key(SDLK_PAGEDOWN), {0, 81}},
        KeyCase{"insert", Key(SDLK_INSERT), {0, 82}}, KeyCase{"delete", Key(SDLK_DELETE), {0, 83}},
        KeyCase{"f1", Key(SDLK_F1), {0, 59}}, KeyCase{"f10", Key(SDLK_F10), {0, 68}},
        KeyCase{"f12", Key(SDLK_F12), {0, 134}},
        KeyCase{"shift_f1", Key(SDLK_F1, KMOD_RSHIFT), {0, 84}},
        KeyCase{"ctrl_f10", Key(SDLK_F10, KMOD_LCTRL), {0, 103}},
        KeyCase{"shift_f11", Key(SDLK_F11, KMOD_LSHIFT), {0, 135}},
        // The keypad without Num Lock is the cursor block; with it, its digits come as text.
        KeyCase{"keypad_up", Key(SDLK_KP_8), {0, 72}},
        KeyCase{"keypad_five", Key(SDLK_KP_5), {0, 76}},
        KeyCase{"keypad_digit_numlock", Key(SDLK_KP_8, KMOD_NUM), {}},
        // A letter key's press gives nothing: its text event brings the character.
        KeyCase{"letter_press", Key(SDLK_a), {}},
        KeyCase{"shift_alone", Key(SDLK_LSHIFT, KMOD_LSHIFT), {}},
        // Full screen is the window's business.
        KeyCase{"alt_enter", Key(SDLK_RETURN, KMOD_LALT), {}, true},
        KeyCase{"f11", Key(SDLK_F11), {}, true}),
    [](const testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

TEST(SdlKeysTest, OtherEventsGiveNothing) {
    SDL_Event up = Key(SDLK_RETURN);
    up.type = SDL_KEYUP;
    EXPECT_TRUE(MapSdlKey(up).codes.empty());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_TRUE(MapSdlKey(motion).codes.empty());
    EXPECT_FALSE(MapSdlKey(motion).toggleFullScreen);
}

}  // namespace
}  // namespace kh::sdl
