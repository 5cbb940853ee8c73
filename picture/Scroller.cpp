#include "picture/Scroller.h"

#include <cstdint>

#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "picture/PictureState.h"

namespace kh {

namespace {

constexpr int kSheetRow = 320;  // the layers are read as rows of the 320-wide main sheet
constexpr int kNearTop = 160;
constexpr int kFarTop = 120;
constexpr int kRows = 40;
constexpr int kNearLast = 240;
constexpr int kFarLast = 160;

// The sheet reaches every pixel a frame reads: the last row of the near layer at its last
// position.
bool CoversLayers() {
    const std::uint32_t pixels = kuv && kuv->kuva ? std::uint32_t{kuv->w} * kuv->h : 0;
    return pixels >= std::uint32_t{(kNearTop + kRows - 1) * kSheetRow + kNearLast + kScreenColumns};
}

}  // namespace

void PanUnseen() {
    const std::uint32_t missing = KeyTestsMissing();
    // One frame at least is left to draw, as the last before the key is seen.
    if (missing < 3 || Wena > 0 || !CoversLayers()) return;
    const std::uint32_t frames = (missing - 1) / 2;
    MissKeyTests(2 * frames);
    pan = static_cast<std::int16_t>((pan + frames) % (kNearLast + 1));
    pan2 = static_cast<std::int16_t>((pan2 + frames) % (kFarLast + 1));
}

void Pan() {
    if (kbhit()) return;
    // A sheet smaller than the layers leaves the cells it cannot supply as they were.
    const std::uint32_t pixels = kuv && kuv->kuva ? std::uint32_t{kuv->w} * kuv->h : 0;
    const unsigned char* kuva = pixels ? kuv->kuva : nullptr;
    const int b = pan2 >> 1;
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kScreenColumns; ++j) {
            const auto front = static_cast<std::uint16_t>((kNearTop + i) * kSheetRow + pan + j);
            if (front >= pixels) continue;
            unsigned char p = kuva[front];
            if (p == 0) {
                const auto back = static_cast<std::uint16_t>((kFarTop + i) * kSheetRow + b + j);
                if (back >= pixels) continue;
                p = kuva[back];
            }
            std::uint8_t* cell = ruutu + i * kRowBytes + j * 2;
            cell[0] = Merkki[p];
            cell[1] = Vari[p];
        }
    }
    ScreenWritten(0, kRows * kRowBytes);
    if (Wena > 0) delay(Wena);
    if (++pan > kNearLast) pan = 0;
    if (++pan2 > kFarLast) pan2 = 0;
}

}  // namespace kh
