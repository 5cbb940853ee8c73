#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "picture/BitMap.h"
#include "picture/PictureState.h"

namespace kh {

namespace {

// A blit's row is short: copied sixteen bytes at a time, the last piece overlapping the one
// before, it costs less than the start-up of a general copy.
void CopyRow(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) {
    if (bytes < 16) {
        std::memcpy(to, from, bytes);
        return;
    }
    std::array<std::uint8_t, 16> piece;
    for (std::size_t i = 0; i + 16 < bytes; i += 16) {
        std::memcpy(piece.data(), from + i, 16);
        std::memcpy(to + i, piece.data(), 16);
    }
    std::memcpy(piece.data(), from + bytes - 16, 16);
    std::memcpy(to + bytes - 16, piece.data(), 16);
}

}  // namespace

void BitMap::CheckTables() const {
    if (made_.size() != h) {
        // Not value-initialised: make_unique would clear it all, and every page with it.
        cells_.reset(new std::uint8_t[std::size_t{w} * h * kCellBytes]);
        made_.assign(h, 0);
    }
    if (madeUnder_ != TablesVersion()) {
        madeUnder_ = TablesVersion();
        std::fill(made_.begin(), made_.end(), 0);
#ifndef NDEBUG
        std::memcpy(madeWith_.data(), Merkki, 256);
        std::memcpy(madeWith_.data() + 256, Vari, 256);
    } else if (std::memcmp(madeWith_.data(), Merkki, 256) != 0 ||
               std::memcmp(madeWith_.data() + 256, Vari, 256) != 0) {
        std::fputs("Merkki or Vari changed without TablesChanged\n", stderr);
        std::abort();
#endif
    }
}

void BitMap::MakeRow(int row) const {
    made_[static_cast<std::size_t>(row)] = 1;
    std::uint8_t* cells = cells_.get() + std::size_t{w} * static_cast<std::size_t>(row) * 2;
    const unsigned char* p = kuva + std::size_t{w} * static_cast<std::size_t>(row);
    for (int i = 0; i < w; ++i) {
        cells[2 * i] = Merkki[p[i]];
        cells[2 * i + 1] = Vari[p[i]];
    }
}

namespace {

// Cells are found by offset alone, so a row past column 79 goes on at the start of the next
// screen row. A cell whose bytes would lie outside the screen memory, or whose pixel lies
// outside the picture, is skipped. Kept out of the usual blit, which it would slow down.
[[gnu::noinline]] void BlitByOffset(const BitMap& b, int bmpx, int bmpy, int bfrx, int bfry, int x,
                                    int y) {
    const std::uint32_t pixels = std::uint32_t{b.w} * b.h;
    int s = bfry * kRowBytes + bfrx * 2;
    for (int i = 0; i < y; ++i, s += kRowBytes) {
        if (s > kScreenBytes - 2) break;  // every later row starts further on
        // Only the columns whose cell lies inside the screen memory.
        const int first = s < 0 ? (-s + 1) / 2 : 0;
        const int last = std::min(x - 1, (kScreenBytes - 2 - s) / 2);
        const auto q = static_cast<std::uint16_t>(static_cast<unsigned>(bmpy + i) * b.w +
                                                  static_cast<unsigned>(bmpx));
        if (first > last) continue;
        ScreenWritten(s + 2 * first, 2 * (last - first + 1));
        for (int j = first; j <= last; ++j) {
            const auto index = static_cast<std::uint16_t>(q + j);
            if (index >= pixels) continue;
            const unsigned char p = b.kuva[index];
            std::uint8_t* cell = ruutu + s + 2 * j;
            cell[0] = Merkki[p];
            cell[1] = Vari[p];
        }
    }
}

}  // namespace

void BitMap::Ruudulle(std::int16_t bmpx, std::int16_t bmpy, std::int16_t bfrx, std::int16_t bfry,
                      std::int16_t x, std::int16_t y) const {
    if (x <= 0 || y <= 0 || !kuva) return;
    // The usual blit: the rectangle lies within the screen, each of its rows within a row of
    // the picture.
    if (bmpx < 0 || bmpy < 0 || bfrx < 0 || bfry < 0 || bfrx + x > kScreenColumns ||
        bfry + y > kScreenRowsMax || bmpx + x > w || bmpy + y > h) {
        BlitByOffset(*this, bmpx, bmpy, bfrx, bfry, x, y);
        return;
    }
#ifdef NDEBUG
    if (madeUnder_ != TablesVersion() || made_.size() != h) CheckTables();
#else
    CheckTables();
#endif
    // In locals: the compiler would otherwise read them again after every byte written.
    const auto bytes = static_cast<std::size_t>(x) * kCellBytes;
    const std::size_t pitch = std::size_t{w} * kCellBytes;
    const std::uint8_t* made = made_.data();
    const std::uint8_t* from = cells_.get() + pitch * static_cast<std::size_t>(bmpy) +
                               static_cast<std::size_t>(bmpx) * kCellBytes;
    std::uint8_t* to = ruutu + bfry * kRowBytes + bfrx * kCellBytes;
    for (int row = bmpy; row < bmpy + y; ++row, from += pitch, to += kRowBytes) {
        if (!made[row]) MakeRow(row);
        CopyRow(to, from, bytes);
    }
    CellsWritten(bfrx, bfry, x, y);
}

}  // namespace kh
