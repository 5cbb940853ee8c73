#pragma once
// The console shown in a terminal through ncursesw: cells as Unicode characters in fixed
// colours, keys as the codes of the old keyboard, real time. The pieces: CursesScreen draws,
// TerminalRoom negotiates the size, TerminalInput reads keys and sleeps, TerminalStop ends the
// run; pacing and the key-test governor come from the front-ends' toolkit.
#include <cstdint>
#include <memory>
#include <string>

#include "console/Frontend.h"
#include "frontends/terminal/Glyphs.h"

namespace kh::terminal {

class TerminalFrontend final : public Frontend {
  public:
    // Takes over the terminal; on failure `error` says why and nothing is changed.
    static std::unique_ptr<TerminalFrontend> Start(GlyphSet glyphs, std::string& error);
    ~TerminalFrontend() override;
    TerminalFrontend(const TerminalFrontend&) = delete;
    TerminalFrontend& operator=(const TerminalFrontend&) = delete;

    void Show(const ScreenView& view) override;
    bool KeyWaiting() override;
    std::uint8_t TakeKey() override;
    void Wait(int ms) override;
    void Title(const std::string& words) override;

    // What puts the terminal back from a crash handler: attributes, cursor, keypad, screen.
    const std::string& ResetBytes() const;
    // Gives the terminal back (normal screen, settings, size the game asked for).
    void End();
    // After End: the final screen in colour on the normal screen, as the game left it.
    void PrintFinalScreen(const ScreenView& view);

  private:
    struct Impl;
    explicit TerminalFrontend(std::unique_ptr<Impl> impl);
    // After Ctrl-Z: the terminal given back, the game stopped; true once it goes on (and after
    // any continue), with everything to be painted again.
    bool Resumed();
    // A resize or a resume noticed while the game runs on: redraw at once, or say what is
    // missing.
    void ResizeNow();
    void Resized();
    // Holds the game until the terminal is large enough; keys typed meanwhile are dropped.
    void WaitForRoom();

    std::unique_ptr<Impl> impl_;
};

}  // namespace kh::terminal
