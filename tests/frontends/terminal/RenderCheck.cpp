// Draws through the terminal front-end what is hardest to send right: a two-layer landscape
// sliding left (rows that move as a whole and rows that move in part), text scrolling the
// whole screen and a one-row window, and every colour on every background. Then it writes
// the cells it drew to "expected.cells" and waits for a key, so that a test can compare the
// terminal's screen with them.
#include <cstdint>
#include <cstdio>

#include "app/ConsoleRun.h"
#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "frontends/terminal/RunInTerminal.h"

namespace {

// A fixed pseudo-random texture, so that neighbouring cells differ as in dithered art.
std::uint8_t Texture(int x, int y, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return static_cast<std::uint8_t>(h >> 24);
}

void Cell(int column, int row, std::uint8_t character, std::uint8_t attribute) {
    kh::ruutu[row * kh::kRowBytes + column * 2] = character;
    kh::ruutu[row * kh::kRowBytes + column * 2 + 1] = attribute;
    kh::ScreenWritten(row * kh::kRowBytes + column * 2, 2);
}

void Landscape(int frame) {
    const std::uint8_t shades[] = {176, 177, 178, 219, ' '};
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            const int fx = x + frame, bx = x + frame / 2;
            // The foreground is solid below a wavy line, transparent above it.
            const bool solid = y > 20 + (fx / 7) % 9 + (fx / 3) % 4;
            const std::uint8_t t = solid ? Texture(fx, y, 1) : Texture(bx, y, 2);
            Cell(x, y, shades[t % 5], static_cast<std::uint8_t>(t & 0x7F));
        }
    }
}

int Run() {
    kh::textmode(kh::C4350);
    kh::_setcursortype(kh::_NOCURSOR);
    kh::textattr(15);
    kh::clrscr();
    for (int frame = 0; frame < 60; ++frame) {
        Landscape(frame);
        kh::delay(frame % 7 == 0 ? 30 : 1);
    }
    // Text that scrolls the whole screen, and a one-row window below the landscape.
    kh::window(1, 41, 80, 50);
    for (int line = 0; line < 14; ++line) {
        kh::textcolor(line % 15 + 1);
        kh::cprintf("Rivi %i: äöå ÄÖÅ ░▒▓█ ─│┌┐└┘\n\r", line);
        kh::delay(5);
    }
    kh::window(20, 48, 60, 48);
    for (int line = 0; line < 4; ++line) {
        kh::cprintf("\n\r   ...ikkunan rivi %i...", line);
        kh::delay(5);
    }
    // Every attribute once, on the last rows.
    for (int a = 0; a < 128; ++a)
        Cell(a % 64 + 8, 48 + a / 64, static_cast<std::uint8_t>('A' + a % 26),
             static_cast<std::uint8_t>(a));
    kh::delay(1);

    std::FILE* f = std::fopen("expected.cells", "wb");
    if (!f) return 1;
    std::fwrite(kh::ruutu, 1, kh::kScreenBytes, f);
    std::fclose(f);
    kh::getch();
    return 0;
}

}  // namespace

int main() {
    return kh::RunInTerminal(kh::OnConsole(Run));
}
