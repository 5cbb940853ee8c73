#include "frontends/terminal/TerminalPadding.h"

#include <algorithm>
#include <cctype>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace kh::terminal {
namespace {

// Bits a character takes on a serial line: start, eight data bits and stop.
constexpr long kBitsPerCharacter = 10;
// The eight-bit controls, and what makes them ESC and a letter: a UTF-8 terminal would read
// the bytes as parts of characters.
constexpr unsigned char kFirstC1 = 0x80, kLastC1 = 0x9F, kC1Offset = 0x40;

}  // namespace

std::string RawCapability(const char* name) {
    const char* s = tigetstr(name);
    // curses marks a name that is no string capability with (char*)-1.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

PaddingRules CurrentPaddingRules(int baud) {
    PaddingRules rules;
    rules.flowControl = tigetflag("xon") > 0;
    rules.noPadCharacter = tigetflag("npc") > 0;
    rules.padCharacter = RawCapability("pad");
    rules.paddingBaud = std::max(0, tigetnum("pb"));
    rules.baud = baud;
    return rules;
}

std::string AsSent(std::string_view capability, const PaddingRules& rules) {
    std::string out;
    out.reserve(capability.size());
    for (std::size_t i = 0; i < capability.size(); ++i) {
        const auto byte = static_cast<unsigned char>(capability[i]);
        if (byte >= kFirstC1 && byte <= kLastC1) {
            out += '\x1b';
            out += static_cast<char>(byte - kC1Offset);
            continue;
        }
        if (capability.compare(i, 2, "$<") != 0) {
            out += capability[i];
            continue;
        }
        // $<tenths of milliseconds as a decimal, then * (per line) and / (mandatory)>
        std::size_t j = i + 2;
        long tenths = 0;
        bool digits = false;
        while (j < capability.size() && std::isdigit(static_cast<unsigned char>(capability[j]))) {
            tenths = tenths * 10 + (capability[j++] - '0');
            digits = true;
        }
        tenths *= 10;
        if (j < capability.size() && capability[j] == '.') {
            ++j;
            if (j < capability.size() && std::isdigit(static_cast<unsigned char>(capability[j]))) {
                tenths += capability[j++] - '0';
                digits = true;
            }
            while (j < capability.size() && std::isdigit(static_cast<unsigned char>(capability[j])))
                ++j;
        }
        bool mandatory = false;
        while (j < capability.size() && (capability[j] == '*' || capability[j] == '/'))
            mandatory = mandatory || capability[j++] == '/';
        if (!digits || j >= capability.size() || capability[j] != '>') {
            out += capability[i];  // not a delay: the text stands
            continue;
        }
        i = j;
        const bool needed = (mandatory || !rules.flowControl) && !rules.noPadCharacter &&
                            rules.baud > 0 && rules.baud >= rules.paddingBaud;
        if (!needed) continue;
        const long characters =
            (tenths * rules.baud / kBitsPerCharacter + 9999) / 10000;  // rounded up
        const std::string pad =
            rules.padCharacter.empty() ? std::string(1, '\0') : rules.padCharacter.substr(0, 1);
        for (long k = 0; k < characters; ++k) out += pad;
    }
    return out;
}

}  // namespace kh::terminal
