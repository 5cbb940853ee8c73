#pragma once
// The terminal's size against the game's screen: noticing resizes, asking the terminal to
// grow when the game changes to a mode it may lack room for (never when the player made the
// window smaller), and giving back the size it had.
#include <string>

namespace kh::terminal {

class TerminalInput;

struct Size {
    int rows = 0;
    int columns = 0;
    bool operator==(const Size&) const = default;
};

// The terminal's size now (curses' idea of it when the terminal does not say).
Size CurrentSize();
// The escape sequence that asks a terminal to take size `s`.
std::string SizeRequest(Size s);
// Writes bytes straight to the terminal, after whatever stdio holds.
void WriteRaw(const std::string& bytes);

class TerminalRoom {
  public:
    // Notes the size the terminal had before the game.
    void Start(Size original, Size now);

    Size Now() const { return size_; }
    bool Fits(int rows) const;

    // Takes note of a new window size, resizing curses' screen; true when it changed.
    bool TakeResize();
    // The size now, whatever came before (after the game was stopped a while).
    void Remeasure();
    // The game changed to a mode of `rows` rows: the next lack of room may ask for more.
    void ModeChanged() { mayAsk_ = true; }
    void ModeFits() { mayAsk_ = false; }
    // Asks once after a mode change, and gives the terminal a moment to carry it out.
    void AskForRoom(int rows, TerminalInput& input);
    // The size the terminal had, back once curses has let go, unless the player changed it.
    void GiveBack() const;

  private:
    Size original_;
    Size size_;
    Size asked_;           // what the game asked the terminal for (0 x 0: nothing)
    bool mayAsk_ = false;  // the game has just changed to a mode the terminal may lack room for
};

}  // namespace kh::terminal
