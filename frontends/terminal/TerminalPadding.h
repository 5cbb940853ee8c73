#pragma once
// Terminfo's delays ("$<5>", "$<2*/>") as the terminal needs them, never as text: none where
// the terminal has flow control (xon) and the delay is not marked mandatory, none below the
// padding baud rate, else as many padding characters as the line carries in the time asked.
// A terminal with no padding character would need the program to sleep; the delay is left
// out, as no terminal of today needs it.
#include <string>
#include <string_view>

namespace kh::terminal {

struct PaddingRules {
    bool flowControl = false;  // xon
    bool noPadCharacter = false;
    std::string padCharacter;  // empty: NUL
    int paddingBaud = 0;       // pb: slower lines need no padding
    int baud = 0;              // of the line; 0 when not known
};

// A string capability of the terminal curses has set up as terminfo has it, delays and
// parameters still in; empty when the terminal lacks it.
std::string RawCapability(const char* name);

// The rules of the terminal curses has set up, for a line of `baud`.
PaddingRules CurrentPaddingRules(int baud);

// `capability` (its parameters filled in) as it goes out: every delay turned into what the
// rules ask, and every eight-bit control (CSI 0x9B) in its seven-bit form (ESC [).
std::string AsSent(std::string_view capability, const PaddingRules& rules);

}  // namespace kh::terminal
