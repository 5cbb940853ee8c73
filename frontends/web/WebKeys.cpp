#include "frontends/web/WebKeys.h"

#include "console/cp437.h"

namespace kh {
namespace {

struct NamedKey {
    std::string_view name;
    std::uint8_t scan;
};

constexpr NamedKey kScanKeys[] = {
    {"ArrowUp", 72},  {"ArrowDown", 80}, {"ArrowLeft", 75}, {"ArrowRight", 77},
    {"Home", 71},     {"End", 79},       {"PageUp", 73},    {"PageDown", 81},
    {"Insert", 82},   {"Delete", 83},    {"Clear", 76},
};

// F1..F12 plain, with Shift and with Ctrl.
constexpr std::uint8_t kFunctionScans[3][12] = {
    {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134},
    {84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 135, 136},
    {94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 137, 138},
};

int FunctionKeyIndex(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return -1;
    int n = 0;
    for (const char c : key.substr(1)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 ? n - 1 : -1;
}

WebKeyResult Kept(std::vector<std::uint8_t> codes) {
    return {std::move(codes), true};
}

}  // namespace

WebKeyResult MapWebKey(std::string_view key, unsigned modifiers) {
    const bool shift = (modifiers & kWebShift) != 0;
    const bool ctrl = (modifiers & kWebCtrl) != 0;
    // AltGr reaches the page as Ctrl and Alt on some systems; what it types is a character.
    const bool command = (modifiers & (kWebCtrl | kWebAlt | kWebMeta)) != 0 &&
                         (modifiers & kWebAltGraph) == 0;

    // Reload, full screen, developer tools: the browser's, and seen by the game as well.
    if (const int f = FunctionKeyIndex(key); f >= 0)
        return {{0, kFunctionScans[ctrl ? 2 : shift ? 1 : 0][f]}, false};
    // Copy, new tab, address bar and the like: the game never reads a chord.
    if (command) return {};

    if (key == "Enter") return Kept({13});
    if (key == "Backspace") return Kept({8});
    if (key == "Escape") return Kept({27});
    if (key == "Tab") return shift ? Kept({0, 15}) : Kept({9});
    for (const NamedKey& k : kScanKeys)
        if (key == k.name) return Kept({0, k.scan});

    // One character: its code, if the code page has it. Names of keys without one ("Shift",
    // "Dead", "Unidentified") are longer than one character.
    if (key.empty()) return {};
    std::size_t at = 0;
    const char32_t c = cp437::DecodeUtf8(key, at);
    if (at != key.size()) return {};
    const int code = cp437::FromUnicode(c);
    if (code < 32 || code == 127) return {};
    return Kept({static_cast<std::uint8_t>(code)});
}

}  // namespace kh
