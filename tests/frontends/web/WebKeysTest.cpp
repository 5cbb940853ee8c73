// Browser key events in, the game's key codes out, and which events the page keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/web/WebKeys.h"

namespace kh::web {
namespace {

struct KeyCase {
    std::string name;
    std::string key;
    unsigned modifiers;
    std::vector<std::uint8_t> codes;
    bool keep;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class WebKeysTest : public testing::TestWithParam<KeyCase> {};

TEST_P(WebKeysTest, GivesTheCodesTheGameReads) {
    const KeyCase& c = GetParam();
    const WebKeyResult r = MapWebKey(c.key, c.modifiers);
    EXPECT_EQ(r.codes, c.codes);
    EXPECT_EQ(r.keep, c.keep);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeysTest,
    testing::Values(
        // The character of the key as the layout gives it, as its code page 437 code.
        KeyCase{"digit", "7", 0, {'7'}, true}, KeyCase{"letter", "y", 0, {'y'}, true},
        KeyCase{"capital", "Y", kWebShift, {'Y'}, true}, KeyCase{"space", " ", 0, {' '}, true},
        KeyCase{"a_umlaut", "ä", 0, {132}, true}, KeyCase{"o_umlaut", "ö", 0, {148}, true},
        KeyCase{"a_ring", "å", 0, {134}, true}, KeyCase{"A_umlaut", "Ä", kWebShift, {142}, true},
        KeyCase{"O_umlaut", "Ö", kWebShift, {153}, true},
        KeyCase{"A_ring", "Å", kWebShift, {143}, true}, KeyCase{"pound", "£", 0, {156}, true},
        // What the code page lacks gives nothing, and the browser may have it.
        KeyCase{"euro", "€", 0, {}, false},
        // AltGr arrives as Ctrl and Alt on some systems: what it types is a character.
        KeyCase{"altgr_at", "@", kWebCtrl | kWebAlt | kWebAltGraph, {'@'}, true},
        // Chords are the browser's: copy, address bar, a menu.
        KeyCase{"ctrl_c", "c", kWebCtrl, {}, false}, KeyCase{"alt_d", "d", kWebAlt, {}, false},
        KeyCase{"meta_r", "r", kWebMeta, {}, false},
        KeyCase{"ctrl_backspace", "Backspace", kWebCtrl, {}, false},
        // Controls as the PC keyboard gave them; the page keeps them (Backspace goes no
        // page back, Tab moves no focus); Shift+Tab leaves the game for the page's controls.
        KeyCase{"enter", "Enter", 0, {13}, true}, KeyCase{"backspace", "Backspace", 0, {8}, true},
        KeyCase{"escape", "Escape", 0, {27}, true}, KeyCase{"tab", "Tab", 0, {9}, true},
        KeyCase{"shift_tab", "Tab", kWebShift, {}, false},
        // Keys without a character: 0 and the scan code.
        KeyCase{"up", "ArrowUp", 0, {0, 72}, true}, KeyCase{"down", "ArrowDown", 0, {0, 80}, true},
        KeyCase{"left", "ArrowLeft", 0, {0, 75}, true},
        KeyCase{"right", "ArrowRight", 0, {0, 77}, true}, KeyCase{"home", "Home", 0, {0, 71}, true},
        KeyCase{"end", "End", 0, {0, 79}, true}, KeyCase{"page_up", "PageUp", 0, {0, 73}, true},
        KeyCase{"page_down", "PageDown", 0, {0, 81}, true},
        KeyCase{"insert", "Insert", 0, {0, 82}, true},
        KeyCase{"delete", "Delete", 0, {0, 83}, true},
        KeyCase{"keypad_5", "Clear", 0, {0, 76}, true},
        // Function keys reach the game and still do what the browser does with them.
        KeyCase{"f1", "F1", 0, {0, 59}, false}, KeyCase{"f10", "F10", 0, {0, 68}, false},
        KeyCase{"f12", "F12", 0, {0, 134}, false},
        KeyCase{"shift_f1", "F1", kWebShift, {0, 84}, false},
        KeyCase{"ctrl_f5", "F5", kWebCtrl, {0, 98}, false}, KeyCase{"f13", "F13", 0, {}, false},
        KeyCase{"f0", "F0", 0, {}, false},
        // Names of keys that type nothing.
        KeyCase{"shift", "Shift", kWebShift, {}, false}, KeyCase{"dead", "Dead", 0, {}, false},
        KeyCase{"unidentified", "Unidentified", 0, {}, false}, KeyCase{"empty", "", 0, {}, false},
        KeyCase{"two_characters", "äö", 0, {}, false}, KeyCase{"cut_utf8", "\xC3", 0, {}, false}),
    [](const testing::TestParamInfo<KeyCase>& p) { return p.param.name; });

}  // namespace
}  // namespace kh::web
