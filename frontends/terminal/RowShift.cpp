#include "frontends/terminal/RowShift.h"

#include "console/ScreenLayout.h"

namespace kh::terminal {
namespace {

// Cells' worth of bytes that moving a row costs: the cursor motion and the delete.
constexpr int kShiftCost = 4;

// Cells that differ when the row is moved `shift` columns left, the new ones at its end
// included.
int Differing(const std::uint16_t* now, const std::uint16_t* was, int shift) {
    int n = shift;
    for (int c = 0; c + shift < kScreenColumns; ++c) n += now[c] != was[c + shift];
    return n;
}

}  // namespace

int LeftShift(const std::uint16_t* now, const std::uint16_t* was) {
    const int unmoved = Differing(now, was, 0);
    int best = 0, bestCost = unmoved;
    for (int shift = 1; shift <= kMaxRowShift; ++shift) {
        const int cost = Differing(now, was, shift) + kShiftCost;
        if (cost < bestCost) {
            best = shift;
            bestCost = cost;
        }
    }
    // Worth it only when it saves a third or more.
    return bestCost * 3 < unmoved * 2 ? best : 0;
}

}  // namespace kh::terminal
