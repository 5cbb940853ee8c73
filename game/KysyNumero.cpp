#include "game/KysyNumero.h"

#include "console/OldConsole.h"
#include "picture/PictureState.h"

namespace kh {

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;

// One step of the eight-frame figure: odd steps interlace two neighbouring frames, even rows
// from one and odd rows from the next, for a smoother turn.
void AnimationStep() {
    if (++fraM > 15) fraM = 0;
    const auto f = static_cast<std::int16_t>(fraM / 2);
    auto fn = static_cast<std::int16_t>((fraM + 1) / 2);
    if (fn == 8) fn = 0;
    for (std::int16_t i = 0; i <= 48; i = static_cast<std::int16_t>(i + 2)) {
        kuv->Ruudulle(static_cast<std::int16_t>(30 * f), static_cast<std::int16_t>(60 + i), 50, i,
                      30, 1);
        kuv->Ruudulle(static_cast<std::int16_t>(30 * fn), static_cast<std::int16_t>(61 + i), 50,
                      static_cast<std::int16_t>(i + 1), 30, 1);
    }
    delay(75);
}

}  // namespace

std::int32_t KysyNumero(std::int32_t ala, std::int32_t yla) {
    std::int32_t numero = 0;
    std::int16_t kohta = 0;
    cprintf("(%li-%li)==>▄", ala, yla);
    for (;;) {
        while (!kbhit()) AnimationStep();
        // A signed byte: codes 128..255 are no digits, Backspace or Enter.
        const auto merkki = static_cast<signed char>(getch());
        cprintf("%c", kBackspace);
        if (merkki >= '0' && merkki <= '9') {
            const std::int32_t d = merkki - '0';
            // Widened, so that a digit past the 32-bit range is refused like any too large one.
            const std::int64_t seuraava = 10 * static_cast<std::int64_t>(numero) + d;
            if (kohta == 0 && (ala == 0 || d != 0) && d <= yla) {
                cprintf("%c▄", merkki);
                kohta = 1;
                numero = d;
            } else if (numero != 0 && seuraava <= yla) {
                cprintf("%c▄", merkki);
                ++kohta;
                numero = static_cast<std::int32_t>(seuraava);
            } else {
                cprintf("▄");
            }
        } else if (merkki == kBackspace && kohta > 0) {
            cprintf("%c▄ %c", kBackspace, kBackspace);
            --kohta;
            numero /= 10;
        } else {
            cprintf("▄");
        }
        if (merkki == kEnter && ala <= numero && numero <= yla) break;
    }
    if (kohta == 0 && numero == 0) cprintf("%c0 ", kBackspace);
    cprintf("%c \n\r", kBackspace);
    return numero;
}

void Napit() {
    while (kbhit()) getch();
}

}  // namespace kh
