#include "frontends/window/SdlKeys.h"

#include <cstring>
#include <string_view>

#include "console/cp437.h"

namespace kh {
namespace {

struct ScanKey {
    SDL_Keycode key;
    std::uint8_t scan;
};

constexpr ScanKey kScanKeys[] = {
    {SDLK_UP, 72},  {SDLK_DOWN, 80},   {SDLK_LEFT, 75},     {SDLK_RIGHT, 77},  {SDLK_HOME, 71},
    {SDLK_END, 79}, {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
};

// The keypad without Num Lock gives no text: its keys act as the cursor block.
constexpr ScanKey kKeypadScans[] = {
    {SDLK_KP_7, 71}, {SDLK_KP_8, 72}, {SDLK_KP_9, 73},      {SDLK_KP_4, 75},
    {SDLK_KP_5, 76}, {SDLK_KP_6, 77}, {SDLK_KP_1, 79},      {SDLK_KP_2, 80},
    {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

// F1..F12 plain, with Shift and with Ctrl.
constexpr std::uint8_t kFunctionScans[3][12] = {
    {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134},
    {84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 135, 136},
    {94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 137, 138},
};

SdlKeyResult One(std::uint8_t code) {
    return {{code}, false};
}

SdlKeyResult Scan(std::uint8_t scan) {
    return {{0, scan}, false};
}

int FunctionKeyIndex(SDL_Keycode key) {
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<int>(key - SDLK_F1);
    return -1;
}

SdlKeyResult MapKeyDown(const SDL_Keysym& sym) {
    const bool alt = (sym.mod & KMOD_ALT) != 0;
    const bool shift = (sym.mod & KMOD_SHIFT) != 0;
    const bool ctrl = (sym.mod & KMOD_CTRL) != 0;
    const SDL_Keycode key = sym.sym;
    if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt) return {{}, true};
    if (key == SDLK_F11 && !shift && !ctrl) return {{}, true};
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return One(13);
        case SDLK_BACKSPACE:
            return One(8);
        case SDLK_ESCAPE:
            return One(27);
        case SDLK_TAB:
            return shift ? Scan(15) : One(9);
        default:
            break;
    }
    if (const int f = FunctionKeyIndex(key); f >= 0)
        return Scan(kFunctionScans[ctrl ? 2 : shift ? 1 : 0][f]);
    for (const ScanKey& k : kScanKeys)
        if (k.key == key) return Scan(k.scan);
    if ((sym.mod & KMOD_NUM) == 0)
        for (const ScanKey& k : kKeypadScans)
            if (k.key == key) return Scan(k.scan);
    return {};
}

// Typed text, one code a character; characters code page 437 lacks, and controls, give none.
SdlKeyResult MapText(std::string_view text) {
    SdlKeyResult result;
    for (std::size_t i = 0; i < text.size();) {
        const int code = cp437::FromUnicode(cp437::DecodeUtf8(text, i));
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
            return MapText(std::string_view(text, strnlen(text, sizeof event.text.text)));
        }
        default:
            return {};
    }
}

}  // namespace kh
