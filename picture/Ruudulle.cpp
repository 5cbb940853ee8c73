#include <algorithm>

#include "console/TextConsole.h"
#include "picture/BitMap.h"
#include "picture/PictureState.h"

namespace kh {

// Cells are found by offset alone, so a row past column 79 goes on at the start of the next
// screen row. A cell whose bytes would lie outside the screen memory, or whose pixel lies
// outside the picture, is skipped.
void BitMap::Ruudulle(std::int16_t bmpx, std::int16_t bmpy, std::int16_t bfrx, std::int16_t bfry,
                      std::int16_t x, std::int16_t y) const {
    if (x <= 0 || y <= 0 || !kuva) return;
    const std::uint32_t pixels = std::uint32_t{w} * h;
    int s = bfry * kRowBytes + bfrx * 2;
    for (int i = 0; i < y; ++i, s += kRowBytes) {
        if (s > kScreenBytes - 2) break;  // every later row starts further on
        // Only the columns whose cell lies inside the screen memory.
        const int first = s < 0 ? (-s + 1) / 2 : 0;
        const int last = std::min(x - 1, (kScreenBytes - 2 - s) / 2);
        const auto q = static_cast<std::uint16_t>(static_cast<unsigned>(bmpy + i) * w +
                                                  static_cast<unsigned>(bmpx));
        if (first > last) continue;
        // A row whose pixels all lie in the picture without the 16-bit offset wrapping is
        // copied without the checks per cell, the usual case.
        if (static_cast<std::uint32_t>(q) + static_cast<std::uint32_t>(last) <
            std::min<std::uint32_t>(pixels, 0x10000)) {
            const unsigned char* from = kuva + q + first;
            std::uint8_t* to = ruutu + s + 2 * first;
            const unsigned char* merkki = Merkki;
            const unsigned char* vari = Vari;
            for (int n = last - first + 1; n > 0; --n, ++from, to += 2) {
                const unsigned char p = *from;
                to[0] = merkki[p];
                to[1] = vari[p];
            }
            continue;
        }
        for (int j = first; j <= last; ++j) {
            const auto index = static_cast<std::uint16_t>(q + j);
            if (index >= pixels) continue;
            const unsigned char p = kuva[index];
            std::uint8_t* cell = ruutu + s + 2 * j;
            cell[0] = Merkki[p];
            cell[1] = Vari[p];
        }
    }
}

}  // namespace kh
