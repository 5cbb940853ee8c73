#pragma once
// A picture loaded from a PZX file: `w` x `h` pixels, one palette index a byte, row-major.
//
// PZX: width - 1 and height - 1 as little-endian 16-bit words, then the run-length body
// (0..192 a literal pixel, 193..255 a run of (byte - 192) copies of the next byte, one stream
// across rows, no end mark), and the 256-entry RGB palette in the last 768 bytes.
#include <cstdint>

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
    unsigned char* kuva = nullptr;
};

// What a missing picture file gives on standard error.
void SayPictureMissing(const char* tiedosto);

}  // namespace kh
