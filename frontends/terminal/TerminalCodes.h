#pragma once
// The escape sequences of the terminal at hand, as terminfo describes it, with the numbers
// filled in and the delays as the terminal needs them. Sequences a terminal lacks are empty;
// looked-up moves are kept for the next time.
#include <string>
#include <unordered_map>
#include <vector>

#include "frontends/terminal/TerminalPadding.h"

namespace kh::terminal {

class TerminalCodes {
  public:
    // The terminal curses has set up.
    static TerminalCodes FromCurrent();
    // Any type terminfo knows, without a terminal (tests and benchmarks); false when unknown.
    static bool ForType(const char* type, TerminalCodes& codes);

    std::string clear, reset, bold, reverse, hideCursor, showCursor, carriageReturn;
    bool backgroundErase = false;   // cleared and deleted cells take the current background
    bool clearSetsColours = false;  // clearing sets colours of its own first
    bool autoMargin = false;
    bool lateWrap = false;    // writing the last column does not wrap yet
    bool statusLine = false;  // a line of its own beside the lines programs draw on
    // The window's title, where the status line is one (an operating system command).
    std::string titleStart, titleEnd;
    int colours = 0;
    int pairs = 0;

    const std::string& Move(int row, int column) const;  // absolute, 0-based
    const std::string& Column(int column) const;         // in the same row
    const std::string& Row(int row) const;               // in the same column
    const std::string& Right(int n) const;
    const std::string& Left(int n) const;
    const std::string& Down(int n) const;
    const std::string& Up(int n) const;
    const std::string& DeleteChars(int n) const;
    const std::string& Foreground(int colour) const;
    const std::string& Background(int colour) const;
    // Both at once: one sequence when both have the standard form.
    std::string Colours(int foreground, int background) const;

  private:
    void Load(int baud);
    std::string String(const char* name) const;
    std::string WithNumbers(const std::string& capability, int a, int b = 0) const;
    const std::string& Cached(std::vector<std::string>& table, const std::string& capability,
                              int n) const;

    PaddingRules padding_;
    // The capabilities with their parameters (and their delays) still in them.
    std::string cup_, hpa_, vpa_, cuf_, cuf1_, cub_, cub1_, cud_, cud1_, cuu_, cuu1_, dch_, dch1_,
        setaf_, setab_;
    const std::string& Colour(const std::string& capability, std::vector<std::string>& table,
                              int colour, bool background) const;

    mutable std::unordered_map<int, std::string> moves_;
    mutable std::unordered_map<long long, std::string> directColours_;
    mutable std::vector<std::string> columns_, rows_, right_, left_, down_, up_, deletes_,
        foregrounds_, backgrounds_;
};

}  // namespace kh::terminal
