#include "frontends/web/WebKeys.h"

#include "console/cp437.h"
#include "frontends/toolkit/PcKeys.h"

namespace kh::web {
namespace {

struct NamedKey {
    std::string_view name;
    PcKey pc;
};

// Key values of the keys without a character; the keypad without Num Lock gives the same.
constexpr NamedKey kPcKeys[] = {
    {"ArrowUp", PcKey::Up},       {"ArrowDown", PcKey::Down},    {"ArrowLeft", PcKey::Left},
    {"ArrowRight", PcKey::Right}, {"Home", PcKey::Home},         {"End", PcKey::End},
    {"PageUp", PcKey::PageUp},    {"PageDown", PcKey::PageDown}, {"Insert", PcKey::Insert},
    {"Delete", PcKey::Delete},    {"Clear", PcKey::Centre},
};

// 1..12 for "F1".."F12", else 0.
int FunctionKeyNumber(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
    int n = 0;
    for (const char c : key.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 ? n : 0;
}

WebKeyResult Result(const KeyCodes& k, bool keep) {
    WebKeyResult r;
    r.codes.assign(k.code, k.code + k.count);
    r.keep = keep && k.count > 0;
    return r;
}

}  // namespace

WebKeyResult MapWebKey(std::string_view key, unsigned modifiers) {
    const bool shift = (modifiers & kWebShift) != 0;
    const bool ctrl = (modifiers & kWebCtrl) != 0;
    // AltGr reaches the page as Ctrl and Alt on some systems; what it types is a character.
    const bool command =
        (modifiers & (kWebCtrl | kWebAlt | kWebMeta)) != 0 && (modifiers & kWebAltGraph) == 0;

    // Reload, full screen, developer tools: the browser's, and seen by the game as well.
    if (const int f = FunctionKeyNumber(key); f > 0)
        return Result(FunctionKeyCodes(f, ctrl    ? KeyModifier::Ctrl
                                          : shift ? KeyModifier::Shift
                                                  : KeyModifier::None),
                      false);
    // Copy, new tab, address bar and the like: the game never reads a chord.
    if (command) return {};

    if (key == "Enter") return Result(OneCode(kEnterCode), true);
    if (key == "Backspace") return Result(OneCode(kBackspaceCode), true);
    if (key == "Escape") return Result(OneCode(kEscapeCode), true);
    // Tab is a key of the game; Shift+Tab is the way out of it to the page's controls.
    if (key == "Tab") return shift ? WebKeyResult{} : Result(OneCode(kTabCode), true);
    for (const NamedKey& k : kPcKeys)
        if (key == k.name) return Result(CodesFor(k.pc), true);

    // One character: its code, if the code page has it. Names of keys without one ("Shift",
    // "Dead", "Unidentified") are longer than one character.
    if (key.empty()) return {};
    std::size_t at = 0;
    const char32_t c = cp437::DecodeUtf8(key, at);
    if (at != key.size()) return {};
    // The code page's pictures of control codes (a smiley is 1) type no control.
    const KeyCodes k = CodesForCharacter(c);
    if (k.count == 0 || k.code[0] < 32 || k.code[0] == 127) return {};
    return Result(k, true);
}

}  // namespace kh::web
