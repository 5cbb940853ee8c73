/*
 * Folds the row count, the cursor and the visible cells into one 64-bit number that stands for the
 * screen. The order of the adds shapes the result, so changing it would break the checks of
 * existing recordings.
 */
#include "frontends/keyscript/ScreenCheck.h"

#include <cstddef>

namespace kh {
namespace {

class Fnv1a {
  public:
    void Add(std::uint8_t byte) {
        hash_ ^= byte;
        hash_ *= 0x100000001b3ull;
    }
    // Low byte first, by shifts, so the host's byte order does not matter.
    void Add(int value) {
        for (int shift = 0; shift < 32; shift += 8)
            Add(static_cast<std::uint8_t>(static_cast<unsigned>(value) >> shift));
    }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t ScreenHash(const ScreenView& view) {
    Fnv1a h;
    h.Add(view.rows);
    h.Add(view.cursorColumn);
    h.Add(view.cursorRow);
    h.Add(static_cast<std::uint8_t>(view.cursorVisible ? 1 : 0));
    const std::size_t bytes = static_cast<std::size_t>(view.rows) * kRowBytes;
    for (std::size_t i = 0; i < bytes; ++i) h.Add(view.cells[i]);
    return h.Value();
}

}  // namespace kh
