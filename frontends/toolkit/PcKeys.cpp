#include "frontends/toolkit/PcKeys.h"

#include "console/cp437.h"

namespace kh {
namespace {

// The scan codes of F1..F12 as the PC keyboard gave them, plain, with Shift and with Ctrl.
constexpr std::uint8_t kFunctionScans[3][12] = {
    {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134},
    {84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 135, 136},
    {94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 137, 138},
};

}  // namespace

KeyCodes FunctionKeyCodes(int number, KeyModifier modifier) {
    if (number < 1 || number > 12) return {};
    return ScanCodes(kFunctionScans[static_cast<int>(modifier)][number - 1]);
}

KeyCodes CodesForCharacter(char32_t c) {
    if (c == 127 || c == 8) return OneCode(kBackspaceCode);
    if (c == '\n' || c == '\r') return OneCode(kEnterCode);
    const int code = cp437::FromUnicode(c);
    if (code < 0) return {};
    return OneCode(static_cast<std::uint8_t>(code));
}

}  // namespace kh
