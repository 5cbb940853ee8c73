#pragma once
// A picture loaded from a PZX file: `w` x `h` pixels, one palette index a byte, row-major.
//
// PZX: width - 1 and height - 1 as little-endian 16-bit words, then the run-length body
// (0..192 a literal pixel, 193..255 a run of (byte - 192) copies of the next byte, one stream
// across rows, no end mark), and the 256-entry RGB palette in the last 768 bytes.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kh {

class BitMap {
  public:
    // Loads the file; a missing file or a picture that cannot be held ends the program
    // (message on standard error, status 1).
    explicit BitMap(const char* tiedosto);
    ~BitMap();
    BitMap(const BitMap&) = delete;
    BitMap& operator=(const BitMap&) = delete;

    // Copies the x * y rectangle at picture pixel (bmpx, bmpy) to screen cell (bfrx, bfry),
    // both 0-based, straight into the screen memory, one pixel a cell.
    void Ruudulle(std::int16_t bmpx, std::int16_t bmpy, std::int16_t bfrx, std::int16_t bfry,
                  std::int16_t x, std::int16_t y) const;

    std::uint16_t w = 0;
    std::uint16_t h = 0;
    unsigned char* kuva = nullptr;  // fixed once loaded: the cells below are made from it

  private:
    // Forgets the cells made under other tables than Merkki and Vari now in force.
    void CheckTables() const;
    // Makes the cells of a picture row.
    void MakeRow(int row) const;

    // Every pixel as the two bytes of its cell, so that a blit's row is one copy. Made a
    // picture row at a time when first blitted, again when the tables have changed.
    // Left unset until made: untouched pages of it are never mapped.
    mutable std::unique_ptr<std::uint8_t[]> cells_;
    mutable std::vector<std::uint8_t> made_;  // a picture row's cells are made
    mutable std::uint64_t madeUnder_ = 0;     // the tables' version
#ifndef NDEBUG
    mutable std::array<unsigned char, 512> madeWith_{};  // to catch a change not told
#endif
};

// What a missing picture file gives on standard error.
void SayPictureMissing(const char* tiedosto);

}  // namespace kh
