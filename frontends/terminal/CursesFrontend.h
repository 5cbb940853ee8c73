#pragma once
// The console shown in a terminal through ncursesw: cells as Unicode characters in fixed
// colours, keys as the codes of the old keyboard, real time.
#include <cstdint>
#include <memory>
#include <string>

#include "console/Frontend.h"
#include "frontends/terminal/Glyphs.h"

namespace kh::terminal {

class CursesFrontend final : public Frontend {
  public:
    // Takes over the terminal; on failure `error` says why and nothing is changed.
    static std::unique_ptr<CursesFrontend> Start(GlyphSet glyphs, std::string& error);
    ~CursesFrontend() override;
    CursesFrontend(const CursesFrontend&) = delete;
    CursesFrontend& operator=(const CursesFrontend&) = delete;

    void Show(const ScreenView& view) override;
    bool KeyWaiting() override;
    std::uint8_t TakeKey() override;
    void Wait(int ms) override;

    // What puts the terminal back from a crash handler: attributes, cursor, keypad, screen.
    const std::string& ResetBytes() const;
    // Gives the terminal back (normal screen, settings, size the game asked for).
    void End();
    // After End: the final cells in colour on the normal screen, as the game left them.
    void PrintFinalScreen(const std::uint8_t* cells, int rows);

    struct Impl;

  private:
    explicit CursesFrontend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace kh::terminal
